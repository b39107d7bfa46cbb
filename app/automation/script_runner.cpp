#include "app/automation/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/automation/json_compare.h"
#include "app/automation/json_value.h"
#include "app/automation/line_reader.h"
#include "app/automation/object_point.h"
#include "engine/core/quoted.h"
#include "app/recording/recorder.h"
#include "app/automation/script_keys.h"
#include "app/automation/state_json.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/store/preference_store.h"

namespace app {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;  // a comment runs to the end of the line
    out.push_back(w);
  }
  return out;
}

bool ToInt(const std::string& s, long long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ToFloat(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}

// The text after the first `skip` words of the line, as it stands.
std::string Rest(const std::string& line, int skip) {
  size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return {};
  std::string rest = line.substr(pos);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
  return rest;
}

// What a recording writes down as it stands: these change the store or the clock. Restarts are
// written once the new process is up; frames and input events the recorder sees for itself.
constexpr std::string_view RECORDED[] = {"clock", "wall-clock", "set-pref", "delete-pref", "clear-prefs"};

// A recording is someone else's file: under --replay its pictures go into the replay's own
// folder, named below it, and nowhere else. `path` becomes the file inside the folder.
bool InsideScratch(const std::string& folder, std::string& path) {
  const std::filesystem::path name(path);
  if (name.empty() || name.is_absolute()) return false;
  for (const auto& part : name)
    if (part == "..") return false;
  path = (std::filesystem::path(folder) / name).string();
  return true;
}

// Local time is at most a day from UTC (real offsets stay within 14 hours).
constexpr long long MAX_UTC_OFFSET = 86400;

}  // namespace

ScriptRunner::ScriptRunner(const Options& options, const Backends& backends, engine::VirtualClock* clock)
    : options_(options), backends_(backends), clock_(clock) {}

bool ScriptRunner::StartProcess(std::string& error) {
  process_.reset();
  process_ = GameProcess::Start(options_, backends_, error);
  return process_ != nullptr;
}

void ScriptRunner::Frames(int n, double step) {
  for (int i = 0; i < n; ++i) {
    clock_->Advance(step);
    process_->Frame(step);
    if (recorder_) recorder_->Frame(step);
  }
}

bool ScriptRunner::TapAt(float x, float y) {
  engine::Vector2 p{x, static_cast<float>(engine::Screen::height) - y};
  engine::Input::FeedButton(true, p);
  Frames(1);
  engine::Input::FeedButton(false, p);
  Frames(1);
  return true;
}

int ScriptRunner::Run(std::istream& in) {
  std::string error;
  if (!StartProcess(error)) {
    std::cerr << "pucco: " << error << "\n";
    return 2;
  }
  int code = 0;
  std::string line;
  for (LineRead read; (read = ReadLine(in, line)) != LineRead::END;) {
    ++line_number_;
    if (read == LineRead::TOO_LONG) {
      std::cerr << "script line " << line_number_ << ": longer than " << MAX_LINE_BYTES << " bytes\n";
      code = 2;
      break;
    }
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (!Execute(words, line, error)) {
      std::cerr << "script line " << line_number_ << ": " << error << "\n";
      code = 2;
      break;
    }
  }
  if (code == 0 && in.bad()) {
    std::cerr << "pucco: the script could not be read after line " << line_number_ << "\n";
    code = 2;
  }
  // However the script ends, the game ends as a normal exit does; only `kill` drops what is pending.
  if (recorder_ && process_) recorder_->End(process_->host().scene());
  if (process_ && !process_->SaveOnExit()) lost_ = true;
  if (lost_) std::cerr << UNSAVED_AT_EXIT << "\n";
  if (recorder_ && recorder_->Failed()) std::cerr << RECORDING_CUT << "\n";
  return code ? code : failed_ || lost_ || (recorder_ && recorder_->Failed()) ? 1 : 0;
}

bool ScriptRunner::Execute(const std::vector<std::string>& w, const std::string& line, std::string& error) {
  const std::string& cmd = w[0];
  auto args = [&](size_t lo, size_t hi) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) {
      error = cmd + ": expected " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
              " argument(s)";
      return false;
    }
    return true;
  };
  auto number = [&](size_t i, double& v) {
    if (!ToFloat(w[i], v)) {
      error = cmd + ": not a number: " + engine::Quoted(w[i]);
      return false;
    }
    return true;
  };
  double x = 0, y = 0;
  long long n = 0;
  if (cmd == "frames") {
    if (!args(1, 2)) return false;
    if (!ToInt(w[1], n) || n < 0 || n > MAX_FRAMES)
      return error = "frames: expected a count from 0 to " + std::to_string(MAX_FRAMES) + ", got " + engine::Quoted(w[1]), false;
    x = STEP;
    if (w.size() == 3 && (!number(2, x) || x < 0 || x > MAX_STEP))
      return error = "frames: expected a step from 0 to " + ExactNumber(MAX_STEP) + " seconds, got " + engine::Quoted(w[2]), false;
    Frames(static_cast<int>(n), x);
  } else if (cmd == "wait") {
    if (!args(1, 1) || !number(1, x)) return false;
    const double frames = std::ceil(x / STEP - 1e-6);
    if (x < 0 || frames > MAX_FRAMES)
      return error = "wait: expected seconds from 0 to " + std::to_string(static_cast<int>(MAX_FRAMES * STEP)) +
                     " (" + std::to_string(MAX_FRAMES) + " frames), got " + engine::Quoted(w[1]),
             false;
    Frames(static_cast<int>(frames));
  } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    if (!args(2, 2) || !number(1, x) || !number(2, y)) return false;
    if (cmd == "tap") return TapAt(static_cast<float>(x), static_cast<float>(y));
    engine::Vector2 p{static_cast<float>(x), static_cast<float>(engine::Screen::height - y)};
    if (cmd == "move") engine::Input::FeedPointer(p);
    else engine::Input::FeedButton(cmd == "down", p);
    Frames(1);
  } else if (cmd == "tap-object") {
    if (!args(1, 2)) return false;
    if (w.size() == 3 && (!ToInt(w[2], n) || n < 0)) return error = "tap-object: bad index " + engine::Quoted(w[2]), false;
    engine::Vector2 point;
    if (!ObjectScreenPoint(process_->host().scene(), w[1], static_cast<size_t>(n), point, error))
      return error = "tap-object: " + error, false;
    return TapAt(point.x, point.y);
  } else if (cmd == "key") {
    if (!args(1, 1)) return false;
    const ScriptKey* key = FindScriptKey(w[1]);
    if (!key) return error = "key: expected escape or space, got " + engine::Quoted(w[1]), false;
    engine::Input::FeedKeyReleased(key->key);
    Frames(1);
  } else if (cmd == "event") {
    return Event(w, error);
  } else if (cmd == "clock") {
    if (!args(1, 1) || !number(1, x)) return false;
    clock_->Advance(x);
  } else if (cmd == "wall-clock") {
    if (!args(2, 2) || !number(1, x)) return false;
    if (!ToInt(w[2], n) || n < -MAX_UTC_OFFSET || n > MAX_UTC_OFFSET)
      return error = "wall-clock: expected a UTC offset from -86400 to 86400 seconds, got " + engine::Quoted(w[2]), false;
    clock_->Set(x, static_cast<int>(n));
  } else if (cmd == "set-pref") {
    if (w.size() < 3) return error = "set-pref: expected int|string KEY VALUE", false;
    if (w[1] == "int") {
      if (!args(3, 3)) return false;
      if (!ToInt(w[3], n) || n < INT32_MIN || n > INT32_MAX)
        return error = "set-pref: not a 32-bit int: " + engine::Quoted(w[3]), false;
      engine::Prefs::SetInt(w[2], static_cast<int>(n));
    } else if (w[1] == "string") {
      engine::Prefs::SetString(w[2], Rest(line, 3));
    } else {
      return error = "set-pref: expected int or string, got " + engine::Quoted(w[1]), false;
    }
    engine::Prefs::Save();
  } else if (cmd == "delete-pref") {
    if (!args(1, 1)) return false;
    engine::Prefs::DeleteKey(w[1]);
    engine::Prefs::Save();
  } else if (cmd == "clear-prefs") {
    if (!args(0, 0)) return false;
    if (engine::PreferenceStore* store = engine::Prefs::store())
      for (const auto& [key, value] : store->Dump()) store->DeleteKey(key);
    engine::Prefs::Save();
  } else if (cmd == "state") {
    if (!args(0, 1)) return false;
    nlohmann::json state = BuildState(process_->host().scene());
    if (w.size() == 1) {
      std::cout << state.dump() << std::endl;
    } else {
      const nlohmann::json* member = FindPath(state, w[1]);
      if (!member) return error = "state: no member " + engine::Quoted(w[1]), false;
      std::cout << member->dump() << std::endl;
    }
  } else if (cmd == "screenshot") {
    if (!args(1, 1)) return false;
    std::string path = w[1];
    if (!options_.replay.empty() && !InsideScratch(options_.data_dir, path))
      return error = "screenshot: a replay writes pictures only inside its own folder, by a name without \"..\": " +
                     engine::Quoted(w[1]),
             false;
    Screenshot(path);
  } else if (cmd == "restart" || cmd == "kill") {
    if (!args(0, 0)) return false;
    if (cmd == "restart" && !process_->SaveOnExit()) lost_ = true;
    process_.reset();
    if (!StartProcess(error)) return false;
    if (recorder_) recorder_->Command(line);
  } else if (cmd == "expect") {
    return Expect(w, line, error);
  } else {
    return error = "unknown command: " + engine::Quoted(cmd), false;
  }
  if (recorder_ && std::find(std::begin(RECORDED), std::end(RECORDED), cmd) != std::end(RECORDED))
    recorder_->Command(line);
  return true;
}

bool ScriptRunner::Event(const std::vector<std::string>& w, std::string& error) {
  if (w.size() == 3 && w[1] == "key") {
    const ScriptKey* key = FindScriptKey(w[2]);
    if (!key) return error = "event key: expected escape or space, got " + engine::Quoted(w[2]), false;
    engine::Input::FeedKeyReleased(key->key);
    return true;
  }
  double x = 0, y = 0;
  if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
    return error = "event: expected down|move|up X Y or key NAME", false;
  if (!ToFloat(w[2], x) || !ToFloat(w[3], y)) return error = "event: not a point: " + engine::Quoted(w[2] + " " + w[3]), false;
  engine::Vector2 p{static_cast<float>(x), static_cast<float>(engine::Screen::height - y)};
  if (w[1] == "move") engine::Input::FeedPointer(p);
  else engine::Input::FeedButton(w[1] == "down", p);
  return true;
}

void ScriptRunner::Screenshot(const std::string& path) {
  using engine::Device;
  Device::CaptureScreenshot(path);
  Frames(1);
  std::string why;
  if (!Device::pending_captures.empty()) {
    Device::pending_captures.clear();
    why = "this build cannot render offscreen";
  } else if (std::find(Device::failed_captures.begin(), Device::failed_captures.end(), path) !=
             Device::failed_captures.end()) {
    why = "could not write " + engine::Quoted(path);
  }
  Device::failed_captures.clear();
  if (why.empty()) return;
  failed_ = true;
  std::cerr << "screenshot failed at line " << line_number_ << ": " << why << std::endl;
}

bool ScriptRunner::Expect(const std::vector<std::string>& w, const std::string& line, std::string& error) {
  if (w.size() < 4) return error = "expect: expected KEY OP VALUE", false;
  nlohmann::json expected;
  if (!ParseJsonValue(Rest(line, 3), expected, error)) return error = "expect: " + error, false;
  const Operator* op = FindOperator(w[2]);
  if (!op) return error = "expect: unknown operator " + engine::Quoted(w[2]), false;
  nlohmann::json state = BuildState(process_->host().scene());
  const nlohmann::json* found = FindPath(state, w[1]);
  // A path that is not there fails whatever it is compared with, null included.
  if (found && op->holds(*found, expected)) return true;
  failed_ = true;
  std::cout << "expect failed at line " << line_number_ << ": ";
  if (found) std::cout << w[1] << " = " << found->dump();
  else std::cout << "no member " << engine::Quoted(w[1]) << " in the state";
  std::cout << ", wanted " << w[2] << " " << expected.dump() << std::endl;
  return true;
}

}  // namespace app
