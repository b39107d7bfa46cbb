#include "app/recording/replay.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/automation/line_reader.h"
#include "engine/core/fail.h"
#include "engine/core/quoted.h"

namespace app {
namespace {

using engine::Fail;

// The "# --flag value" lines of the leading comments, as words of a command line.
bool ReadHeader(const std::string& file, std::vector<std::string>& args, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Fail(error, "--replay: " + engine::Quoted(file) + " is a folder");
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!in || ReadLine(in, line) != LineRead::LINE) return Fail(error, "--replay: cannot read " + engine::Quoted(file));
  if (line.rfind(Replay::SIGNATURE, 0) != 0)
    return Fail(error, "--replay: " + engine::Quoted(file) + " is not a recording (it does not begin with \"" +
                           Replay::SIGNATURE + "\")");
  while (ReadLine(in, line) == LineRead::LINE && !line.empty() && line[0] == '#') {
    if (line.back() == '\r') line.pop_back();  // edited where lines end in CR LF
    if (line.rfind("# --", 0) != 0) continue;
    const size_t space = line.find(' ', 2);
    std::string flag = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    // Only the flags that shape a game: a folder named by someone else's recording (a data
    // folder above all) is never taken from it.
    const Flag* known = FindFlag(flag);
    if (!known || !known->recorded) return Fail(error, "--replay: a recording may not set " + engine::Quoted(flag));
    const bool takes_value = !known->argument.empty();
    if (takes_value != (space != std::string::npos))
      return Fail(error, "--replay: the header gives " + flag + (takes_value ? " no value" : " a value"));
    args.push_back(flag);
    if (takes_value) args.push_back(line.substr(space + 1));
  }
  return true;
}

// The scratch folder, for the signal handlers: they may not allocate, so it is kept in place.
char scratch_path[PATH_MAX];

// The files of the scratch folder and the folder, with system calls alone: a handler may run
// while the heap is in any state. Replays write no folders inside it.
void RemoveScratch() {
#if defined(__linux__)
  const int fd = open(scratch_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  alignas(8) static char entries[4096];
  for (long n; (n = syscall(SYS_getdents64, fd, entries, sizeof entries)) > 0;)
    for (long at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        unlinkat(fd, entry->d_name, 0);
      at += entry->d_reclen;
    }
  close(fd);
  rmdir(scratch_path);
#endif
}

void OnFatalSignal(int signal_number) {
  RemoveScratch();
  raise(signal_number);  // the handler was reset: the default action ends the process as before
}

// Interrupted, killed politely, or crashed (a crash on a stack overflow runs on a stack of its
// own): the scratch folder goes with the process. Only SIGKILL leaves it behind.
void RemoveOnSignal(const std::string& folder) {
  if (folder.size() >= sizeof scratch_path) return;
  std::memcpy(scratch_path, folder.c_str(), folder.size() + 1);
  alignas(16) static char handler_stack[64 * 1024];
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = sizeof handler_stack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(s, &action, nullptr);
}

}  // namespace

std::unique_ptr<Replay> Replay::Prepare(int argc, char** argv, Options& options, std::string& error) {
  std::vector<std::string> args{argv[0]};
  if (!ReadHeader(options.replay, args, error)) return nullptr;
  // The command line comes after the header, so its flags win.
  args.insert(args.end(), argv + 1, argv + argc);
  std::vector<char*> words;
  for (std::string& a : args) words.push_back(a.data());
  Options parsed;
  if (!ParseOptions(static_cast<int>(words.size()), words.data(), parsed, error)) return nullptr;
  parsed.headless = true;
  parsed.script = parsed.replay;

  std::unique_ptr<Replay> replay(new Replay());
  std::error_code ec;
  if (parsed.data_dir.empty()) {
    std::string name = (std::filesystem::temp_directory_path(ec) / "pucco-replay-XXXXXX").string();
    if (!mkdtemp(name.data())) {
      error = "--replay: cannot make a scratch folder " + engine::Quoted(name);
      return nullptr;
    }
    replay->scratch_ = parsed.data_dir = name;
  } else if (std::filesystem::exists(parsed.data_dir, ec) &&
             (!std::filesystem::is_directory(parsed.data_dir, ec) || !std::filesystem::is_empty(parsed.data_dir, ec))) {
    // The recording begins by writing its own saved game over whatever is there, and its
    // pictures go there too.
    error = "--replay: --data-dir " + engine::Quoted(parsed.data_dir) + " is not an empty folder; give an empty one";
    return nullptr;
  }
  if (!replay->scratch_.empty()) RemoveOnSignal(replay->scratch_);
  options = std::move(parsed);
  return replay;
}

Replay::~Replay() {
  std::error_code ec;
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  scratch_path[0] = '\0';
}

}  // namespace app
