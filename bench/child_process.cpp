#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "bench/samples.h"

extern char** environ;

namespace bench {

Child Spawn(const std::vector<std::string>& argv, const std::string& folder, bool save_frames, bool keep_output,
            const std::vector<std::string>& video) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEO", 9) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) env_text.emplace_back(*e);
  if (video.empty()) env_text.emplace_back("SDL_VIDEODRIVER=dummy");
  env_text.insert(env_text.end(), video.begin(), video.end());
  if (save_frames) env_text.emplace_back("SDL_VIDEO_DUMMY_SAVE_FRAMES=1");
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (std::string& e : env_text) env.push_back(e.data());
  args.push_back(nullptr);
  env.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  if (keep_output && pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (keep_output) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  Child child;
  if (posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (keep_output) {
    close(pipe_fds[1]);
    child.output = pipe_fds[0];
  }
  return child;
}

void Kill(const Child& child) {
  if (child.pid <= 0) return;
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  if (child.output >= 0) close(child.output);
}

double SecondsToFirstFrame(const std::vector<std::string>& argv, const std::string& folder, double timeout) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) return -1;
  const double start = Now();
  const Child child = Spawn(argv, folder, true, false);
  double seen = -1;
  alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
  while (child.pid > 0 && seen < 0 && Now() - start < timeout) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t got = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      if (e->len && std::strncmp(e->name, "SDL_window", 10) == 0) seen = Now() - start;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  Kill(child);
  close(watch);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind("SDL_window", 0) == 0) std::filesystem::remove(entry.path(), ec);
  return seen;
}

double SecondsToFirstPixels(const std::vector<std::string>& argv, const std::string& folder,
                            const std::vector<std::string>& video, const std::string& framebuffer, int screen_w,
                            int screen_h, double timeout) {
  const int fd = open(framebuffer.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  const size_t pixels = static_cast<size_t>(screen_w) * static_cast<size_t>(screen_h) * 4;
  if (fd < 0 || fstat(fd, &info) != 0 || static_cast<size_t>(info.st_size) < pixels) {
    if (fd >= 0) close(fd);
    return -1;
  }
  void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return -1;
  const auto* screen = reinterpret_cast<const volatile uint32_t*>(static_cast<const char*>(mapped) + info.st_size - pixels);
  // A grid over the middle half of the screen: inside any window centred on it.
  auto lit = [&] {
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        const int x = screen_w / 4 + gx * screen_w / 16, y = screen_h / 4 + gy * screen_h / 16;
        if (screen[static_cast<size_t>(y) * static_cast<size_t>(screen_w) + static_cast<size_t>(x)] & 0xffffffu) return true;
      }
    return false;
  };
  const double start = Now();
  const Child child = Spawn(argv, folder, false, false, video);
  double seen = -1;
  while (child.pid > 0 && seen < 0 && Now() - start < timeout) {
    if (lit()) seen = Now() - start;
    else usleep(200);
  }
  Kill(child);
  for (const double gone = Now(); lit() && Now() - gone < timeout;) usleep(1000);
  munmap(mapped, static_cast<size_t>(info.st_size));
  return seen;
}

std::string Output(const std::vector<std::string>& argv, const std::string& folder,
                   const std::vector<std::string>& video) {
  const Child child = Spawn(argv, folder, false, true, video);
  std::string out;
  char buffer[4096];
  for (ssize_t got; child.output >= 0 && (got = read(child.output, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(got));
  if (child.pid > 0) waitpid(child.pid, nullptr, 0);
  if (child.output >= 0) close(child.output);
  return out;
}

std::string SelfExe() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace bench
