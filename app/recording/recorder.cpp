#include "app/recording/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/fail.h"
#include "engine/core/quoted.h"
#include "app/automation/line_reader.h"
#include "app/recording/replay.h"
#include "app/automation/script_keys.h"
#include "app/automation/script_runner.h"
#include "app/automation/state_json.h"
#include "engine/core/log.h"
#include "engine/device/virtual_clock.h"
#include "engine/store/sqlite_preference_store.h"

namespace app {
namespace {

using Row = engine::SqlitePreferenceStore::Row;
using Kind = engine::SqlitePreferenceStore::ValueKind;

// A key is one word of a line, and a string value is the rest of it after one blank.
bool Writable(const Row& row) {
  auto bad_byte = [](char c) { return c == '\n' || c == '\r' || c == '\0'; };
  if (row.key.empty() || row.key[0] == '#') return false;
  // "set-pref string " and the blank after the key: a longer line would be refused.
  if (row.key.size() + row.value.size() + 17 > MAX_LINE_BYTES) return false;
  for (char c : row.key)
    if (bad_byte(c) || c == ' ' || c == '\t') return false;
  if (row.kind == Kind::Int) {
    long long v = 0;
    auto r = std::from_chars(row.value.data(), row.value.data() + row.value.size(), v);
    return r.ec == std::errc() && v >= INT32_MIN && v <= INT32_MAX;
  }
  if (row.kind != Kind::String) return false;
  if (!row.value.empty() && (row.value[0] == ' ' || row.value[0] == '\t')) return false;
  for (char c : row.value)
    if (bad_byte(c)) return false;
  return true;
}

// "2024-05-01 12:00:00 UTC+02:00": when the session began, for the person reading it.
std::string LocalTimeText(double unix_seconds, int offset) {
  std::time_t local = static_cast<std::time_t>(std::floor(unix_seconds)) + offset;
  std::tm tm{};
  gmtime_r(&local, &tm);
  char text[64];
  const int hours = std::abs(offset) / 3600, minutes = std::abs(offset) / 60 % 60;
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  std::snprintf(text + n, sizeof text - n, " UTC%c%02d:%02d", offset < 0 ? '-' : '+', hours, minutes);
  return text;
}

char* Put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

template <class T>
char* Put(char* at, char* end, T number) {
  return std::to_chars(at, end, number).ptr;
}

namespace fs = std::filesystem;

// A path with every link and ".." resolved, as far as it exists.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path, ec).lexically_normal() : resolved;
}

bool SameFile(const char* a, int fd_b) {
  struct stat sa {}, sb {};
  return stat(a, &sa) == 0 && fstat(fd_b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The files of the data folder that a recording must never take the place of, whatever name
// reaches them (a hard link has a name of its own).
constexpr const char* SAVED_FILES[] = {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db-journal",
                                       "prefs.db.kept", "pucco.lock"};

// Where a symbolic link that resolves to nothing yet would put the file it makes.
fs::path DanglingTarget(const std::string& path) {
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)) && !fs::exists(at, ec); ++hops) {
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) break;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return Resolved(at.string());
}

bool Inside(const fs::path& folder, const fs::path& file) {
  return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
}

// False, with a one-line `error`, where the recording may not go. Inside the data folder it
// would take the place of a saved file (the store above all); onto the script it runs, it would
// be read back as it is written, for ever.
bool PlaceAllowed(const Options& o, std::string& error) {
  auto refuse = [&](const std::string& place) {
    return engine::Fail(error, "--record: " + engine::Quoted(o.record) + " " + place + "; record somewhere else");
  };
  const fs::path file = Resolved(o.record), data = Resolved(o.data_dir);
  if (Inside(data, file) || Inside(data, DanglingTarget(o.record)))
    return refuse("is inside the data folder " + engine::Quoted(o.data_dir) + ", among the saved files");
  struct stat record {};
  if (stat(o.record.c_str(), &record) == 0) {
    if (!S_ISREG(record.st_mode)) return refuse("is not a regular file");
    for (const char* name : SAVED_FILES) {
      struct stat saved {};
      if (stat((data / name).c_str(), &saved) == 0 && saved.st_dev == record.st_dev && saved.st_ino == record.st_ino)
        return refuse("is the data folder's " + std::string(name) + " under another name");
    }
  }
  std::error_code ec;
  if (o.script == "-" ? SameFile(o.record.c_str(), STDIN_FILENO)
                      : !o.script.empty() && (Resolved(o.script) == file || fs::equivalent(o.script, o.record, ec)))
    return refuse("is the script it runs");
  return true;
}

}  // namespace

std::string ExactNumber(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::unique_ptr<Recorder> Recorder::Open(const Options& o, std::string& error) {
  if (!PlaceAllowed(o, error)) return nullptr;
  // Without waiting: a FIFO put in its place since the look above would hold the start for ever.
  const int fd = ::open(o.record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "--record: cannot write " + engine::Quoted(o.record) + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    error = "--record: " + engine::Quoted(o.record) + " is not a regular file; record somewhere else";
    return nullptr;
  }
  return std::unique_ptr<Recorder>(new Recorder(fd, o));
}

void Recorder::Begin(engine::VirtualClock& c, std::string_view session) {
  const Options& o = options_;
  // The flags that shape the game, one a line; the rest of the header is ordinary commands.
  Append(std::string(Replay::SIGNATURE) + ": replay it with pucco --replay FILE");
  for (const Flag& flag : Flags())
    if (flag.recorded)
      if (const std::optional<std::string> value = flag.recorded(o))
        Append("# " + std::string(flag.name) + (value->empty() ? "" : " " + *value));
  if (!o.art_dir.empty())
    Append("# made with --art " + engine::Quoted(o.art_dir) + ": give the replay the same --art to replay it exactly");
  Append("# a " + std::string(session) + " session, begun " + LocalTimeText(c.UnixSeconds(), c.UtcOffsetSeconds()));
  Append("wall-clock " + ExactNumber(c.UnixSeconds()) + " " + std::to_string(c.UtcOffsetSeconds()));
  WriteStore(o.data_dir);
  engine::Input::listener = this;
}

Recorder::~Recorder() {
  if (engine::Input::listener == this) engine::Input::listener = nullptr;
  if (fd_ >= 0) ::close(fd_);
}

void Recorder::WriteStore(const std::string& data_dir) {
  // The saved game as the first game process will find it; the replay's first process, on a
  // fresh folder, has written its own first-run values, which clear-prefs takes away.
  std::string error;
  auto store = engine::SqlitePreferenceStore::Open(data_dir + "/prefs.db", error);
  Append("# the saved game it began from");
  Append("clear-prefs");
  if (!store) {
    Append("# the store could not be read: " + engine::Quoted(error));
  } else {
    for (const Row& row : store->Rows()) {
      if (!Writable(row)) {
        Append("# left out " + engine::Quoted(row.key) + ": no script line writes that value back; the replay may differ");
        continue;
      }
      Append(std::string("set-pref ") + (row.kind == Kind::Int ? "int " : "string ") + row.key + " " + row.value);
    }
  }
  Append("restart");
}

void Recorder::WriteAt(const char* bytes, size_t size, long long offset) {
  while (fd_ >= 0 && size > 0) {
    const ssize_t n = ::pwrite(fd_, bytes, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      engine::Log::Write("record: cannot write '" + engine::Escaped(options_.record, engine::PATH_BYTES) + "': " + std::strerror(errno) +
                         "; the recording ends here");
      ::close(fd_);
      fd_ = -1;
      return;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
}

void Recorder::AppendBytes(const char* bytes, size_t size) {
  run_at_ = -1;  // the next frame starts a new run
  WriteAt(bytes, size, end_);
  end_ += static_cast<long long>(size);
}

void Recorder::Append(std::string_view line) {
  std::string text(line);
  text += '\n';
  AppendBytes(text.data(), text.size());
}

void Recorder::Frame(double step) {
  FlushMove();
  if (run_at_ >= 0 && step == run_step_ && run_count_ < ScriptRunner::MAX_FRAMES) {
    ++run_count_;
  } else {
    run_at_ = end_;
    run_count_ = 1;
    run_step_ = step;
  }
  // The run's line is the file's last; it is written again, longer, over itself.
  char line[64];
  char* end = line + sizeof line;
  char* at = Put(Put(line, "frames "), end, run_count_);
  if (step != ScriptRunner::STEP) at = Put(Put(at, " "), end, step);
  *at++ = '\n';
  WriteAt(line, static_cast<size_t>(at - line), run_at_);
  end_ = run_at_ + (at - line);
}

void Recorder::Command(std::string_view line) {
  FlushMove();
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  Append(line);
}

void Recorder::WritePointer(const char* event, engine::Vector2 p) {
  // Script lines count y from the top; both conversions are exact in double precision.
  char line[96];
  char* end = line + sizeof line;
  char* at = Put(Put(line, "event "), event);
  at = Put(Put(at, " "), end, static_cast<double>(p.x));
  at = Put(Put(at, " "), end, options_.screen_height - static_cast<double>(p.y));
  *at++ = '\n';
  AppendBytes(line, static_cast<size_t>(at - line));
}

void Recorder::FlushMove() {
  if (!move_pending_) return;
  move_pending_ = false;
  WritePointer("move", move_);
}

void Recorder::OnButton(bool down, engine::Vector2 pointer) {
  FlushMove();
  WritePointer(down ? "down" : "up", pointer);
}

void Recorder::OnPointer(engine::Vector2 pointer) {
  move_pending_ = true;
  move_ = pointer;
}

void Recorder::OnKeyReleased(engine::Key key) {
  FlushMove();
  char line[48];
  char* at = Put(Put(Put(line, "event key "), ScriptKeyName(key)), "\n");
  AppendBytes(line, static_cast<size_t>(at - line));
}

void Recorder::End(engine::Scene& scene) {
  FlushMove();
  const nlohmann::json state = BuildState(scene);
  Append("# the session ended here; a replay must reach the same state");
  auto expect = [&](const std::string& path, const nlohmann::json& value) {
    Append("expect " + path + " == " + value.dump());
  };
  expect("frame", state["frame"]);
  for (const auto& [name, value] : state["Data"].items()) expect("Data." + name, value);
  for (const char* slots : {"food_state", "food_time", "food_limit"})
    if (const nlohmann::json* v = FindPath(state, std::string("PuccoManager.") + slots))
      expect(std::string("PuccoManager.") + slots, *v);
  if (!state["PuccoMain"].is_null()) expect("PuccoMain", state["PuccoMain"]);
  const nlohmann::json& creatures = state["creatures"];
  for (size_t i = 0; i < creatures.size(); ++i)
    if (creatures[i]["food_id"] == -1) expect("creatures." + std::to_string(i), creatures[i]);
}

}  // namespace app
