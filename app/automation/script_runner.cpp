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
#include "engine/core/fail.h"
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

using engine::Fail;
using engine::Quoted;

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

// The command takes from `lo` to `hi` words after its name.
bool Arity(const ScriptLine& l, size_t lo, size_t hi, std::string& error) {
  const size_t n = l.words.size() - 1;
  if (n >= lo && n <= hi) return true;
  const std::string count = lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
  return Fail(error, l.words[0] + ": expected " + count + " argument(s)");
}

bool Number(const ScriptLine& l, size_t i, double& v, std::string& error) {
  return ToFloat(l.words[i], v) || Fail(error, l.words[0] + ": not a number: " + Quoted(l.words[i]));
}

// A script's y counts from the top of the screen, the engine's from the bottom.
engine::Vector2 ScreenPoint(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(engine::Screen::height - y)};
}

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
  for (LineRead read; (read = ReadLine(in, line)) != LineRead::End;) {
    ++line_number_;
    if (read == LineRead::TooLong) {
      std::cerr << "script line " << line_number_ << ": longer than " << MAX_LINE_BYTES << " bytes\n";
      code = 2;
      break;
    }
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (!Execute(ScriptLine{words, line}, error)) {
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

std::span<const ScriptCommand> ScriptRunner::Commands() {
  using S = ScriptRunner;
  constexpr int OWN = -1;  // the command checks its own words
  static constexpr ScriptCommand COMMANDS[] = {
      {"frames", "N [STEP]", "", "run N frames of 1/60 s, or of STEP real seconds", 1, 2, false, &S::RunFrames},
      {"wait", "SECONDS", "", "run the frames of that much game time", 1, 1, false, &S::RunWait},
      {"tap", "X Y", "", "press and release there (screen pixels from the top-left), two frames", 2, 2, false,
       &S::RunPointer},
      {"down", "X Y", "", "press there, one frame", 2, 2, false, &S::RunPointer},
      {"move", "X Y", "", "move the pointer there, one frame", 2, 2, false, &S::RunPointer},
      {"up", "X Y", "", "release there, one frame", 2, 2, false, &S::RunPointer},
      {"tap-object", "NAME [INDEX]", "",
       "tap where the INDEX-th object of that name is drawn, where no creature in front covers it", 1, 2, false,
       &S::RunTapObject},
      {"key", "escape|space", "", "release a key, one frame", 1, 1, false, &S::RunKey},
      {"event", "down|move|up X Y", "key escape|space", "hand one raw input event to the next frame, running none",
       OWN, OWN, false, &S::RunEvent},
      {"clock", "SECONDS", "", "move the wall clock", 1, 1, true, &S::RunClock},
      {"wall-clock", "UNIX_SECONDS UTC_OFFSET", "", "set the wall clock and its offset from UTC", 2, 2, true,
       &S::RunWallClock},
      {"set-pref", "int|string KEY VALUE", "", "write one preference and save (a string is the rest of the line)",
       OWN, OWN, true, &S::RunSetPref},
      {"delete-pref", "KEY", "", "delete one preference and save", 1, 1, true, &S::RunDeletePref},
      {"clear-prefs", "", "", "delete every preference and save", 0, 0, true, &S::RunClearPrefs},
      {"state", "[KEY]", "", "print the state as one JSON line, or one member of it", 0, 1, false, &S::RunState},
      {"screenshot", "FILE", "", "render one frame offscreen to a PNG", 1, 1, false, &S::RunScreenshot},
      // Written once the new process is up.
      {"restart", "", "", "a new game process on the same data folder", 0, 0, true, &S::RunRestart},
      {"kill", "", "", "the same, losing what was not saved", 0, 0, true, &S::RunRestart},
      {"expect", "KEY OP VALUE", "", "compare a dotted path of the state with a JSON value", OWN, OWN, false,
       &S::RunExpect},
  };
  return COMMANDS;
}

bool ScriptRunner::Execute(const ScriptLine& line, std::string& error) {
  const std::string& name = line.words[0];
  const ScriptCommand* command = nullptr;
  for (const ScriptCommand& c : Commands())
    if (c.name == name) command = &c;
  if (!command) return Fail(error, "unknown command: " + Quoted(name));
  if (command->min_args >= 0 &&
      !Arity(line, static_cast<size_t>(command->min_args), static_cast<size_t>(command->max_args), error))
    return false;
  if (!(this->*command->run)(line, error)) return false;
  if (recorder_ && command->copied_to_recording) recorder_->Command(line.text);
  return true;
}

bool ScriptRunner::RunFrames(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  long long n = 0;
  if (!ToInt(w[1], n) || n < 0 || n > MAX_FRAMES)
    return Fail(error, "frames: expected a count from 0 to " + std::to_string(MAX_FRAMES) + ", got " + Quoted(w[1]));
  double step = STEP;
  if (w.size() == 3 && (!Number(l, 2, step, error) || step < 0 || step > MAX_STEP))
    return Fail(error, "frames: expected a step from 0 to " + ExactNumber(MAX_STEP) + " seconds, got " + Quoted(w[2]));
  Frames(static_cast<int>(n), step);
  return true;
}

bool ScriptRunner::RunWait(const ScriptLine& l, std::string& error) {
  double seconds = 0;
  if (!Number(l, 1, seconds, error)) return false;
  const double frames = std::ceil(seconds / STEP - 1e-6);
  if (seconds < 0 || frames > MAX_FRAMES)
    return Fail(error, "wait: expected seconds from 0 to " + std::to_string(static_cast<int>(MAX_FRAMES * STEP)) +
                           " (" + std::to_string(MAX_FRAMES) + " frames), got " + Quoted(l.words[1]));
  Frames(static_cast<int>(frames));
  return true;
}

bool ScriptRunner::RunPointer(const ScriptLine& l, std::string& error) {
  double x = 0, y = 0;
  if (!Number(l, 1, x, error) || !Number(l, 2, y, error)) return false;
  const std::string& cmd = l.words[0];
  if (cmd == "tap") return TapAt(static_cast<float>(x), static_cast<float>(y));
  if (cmd == "move") engine::Input::FeedPointer(ScreenPoint(x, y));
  else engine::Input::FeedButton(cmd == "down", ScreenPoint(x, y));
  Frames(1);
  return true;
}

bool ScriptRunner::RunTapObject(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  long long index = 0;
  if (w.size() == 3 && (!ToInt(w[2], index) || index < 0)) return Fail(error, "tap-object: bad index " + Quoted(w[2]));
  engine::Vector2 point;
  if (!ObjectScreenPoint(process_->host().scene(), w[1], static_cast<size_t>(index), point, error))
    return Fail(error, "tap-object: " + error);
  return TapAt(point.x, point.y);
}

bool ScriptRunner::RunKey(const ScriptLine& l, std::string& error) {
  const ScriptKey* key = FindScriptKey(l.words[1]);
  if (!key) return Fail(error, "key: expected escape or space, got " + Quoted(l.words[1]));
  engine::Input::FeedKeyReleased(key->key);
  Frames(1);
  return true;
}

bool ScriptRunner::RunEvent(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  if (w.size() == 3 && w[1] == "key") {
    const ScriptKey* key = FindScriptKey(w[2]);
    if (!key) return Fail(error, "event key: expected escape or space, got " + Quoted(w[2]));
    engine::Input::FeedKeyReleased(key->key);
    return true;
  }
  double x = 0, y = 0;
  if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
    return Fail(error, "event: expected down|move|up X Y or key NAME");
  if (!ToFloat(w[2], x) || !ToFloat(w[3], y)) return Fail(error, "event: not a point: " + Quoted(w[2] + " " + w[3]));
  if (w[1] == "move") engine::Input::FeedPointer(ScreenPoint(x, y));
  else engine::Input::FeedButton(w[1] == "down", ScreenPoint(x, y));
  return true;
}

bool ScriptRunner::RunClock(const ScriptLine& l, std::string& error) {
  double seconds = 0;
  if (!Number(l, 1, seconds, error)) return false;
  clock_->Advance(seconds);
  return true;
}

bool ScriptRunner::RunWallClock(const ScriptLine& l, std::string& error) {
  double unix_seconds = 0;
  long long offset = 0;
  if (!Number(l, 1, unix_seconds, error)) return false;
  if (!ToInt(l.words[2], offset) || offset < -MAX_UTC_OFFSET || offset > MAX_UTC_OFFSET)
    return Fail(error, "wall-clock: expected a UTC offset from -86400 to 86400 seconds, got " + Quoted(l.words[2]));
  clock_->Set(unix_seconds, static_cast<int>(offset));
  return true;
}

bool ScriptRunner::RunSetPref(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  if (w.size() < 3) return Fail(error, "set-pref: expected int|string KEY VALUE");
  if (w[1] == "int") {
    long long n = 0;
    if (!Arity(l, 3, 3, error)) return false;
    if (!ToInt(w[3], n) || n < INT32_MIN || n > INT32_MAX)
      return Fail(error, "set-pref: not a 32-bit int: " + Quoted(w[3]));
    engine::Prefs::SetInt(w[2], static_cast<int>(n));
  } else if (w[1] == "string") {
    engine::Prefs::SetString(w[2], Rest(l.text, 3));
  } else {
    return Fail(error, "set-pref: expected int or string, got " + Quoted(w[1]));
  }
  engine::Prefs::Save();
  return true;
}

bool ScriptRunner::RunDeletePref(const ScriptLine& l, std::string&) {
  engine::Prefs::DeleteKey(l.words[1]);
  engine::Prefs::Save();
  return true;
}

bool ScriptRunner::RunClearPrefs(const ScriptLine&, std::string&) {
  if (engine::PreferenceStore* store = engine::Prefs::store())
    for (const auto& [key, value] : store->Dump()) store->DeleteKey(key);
  engine::Prefs::Save();
  return true;
}

bool ScriptRunner::RunState(const ScriptLine& l, std::string& error) {
  nlohmann::json state = BuildState(process_->host().scene());
  if (l.words.size() == 1) {
    std::cout << state.dump() << std::endl;
    return true;
  }
  const nlohmann::json* member = FindPath(state, l.words[1]);
  if (!member) return Fail(error, "state: no member " + Quoted(l.words[1]));
  std::cout << member->dump() << std::endl;
  return true;
}

bool ScriptRunner::RunScreenshot(const ScriptLine& l, std::string& error) {
  std::string path = l.words[1];
  if (!options_.replay.empty() && !InsideScratch(options_.data_dir, path))
    return Fail(error, "screenshot: a replay writes pictures only inside its own folder, by a name without \"..\": " +
                           Quoted(l.words[1]));
  Screenshot(path);
  return true;
}

bool ScriptRunner::RunRestart(const ScriptLine& l, std::string& error) {
  if (l.words[0] == "restart" && !process_->SaveOnExit()) lost_ = true;
  process_.reset();
  return StartProcess(error);
}

void ScriptRunner::Screenshot(const std::string& path) {
  using engine::Device;
  Device::CaptureScreenshot(path);
  Frames(1);
  std::string failure;
  if (!Device::pending_captures.empty()) {
    Device::pending_captures.clear();
    failure = "this build cannot render offscreen";
  } else if (std::find(Device::failed_captures.begin(), Device::failed_captures.end(), path) !=
             Device::failed_captures.end()) {
    failure = "could not write " + Quoted(path);
  }
  Device::failed_captures.clear();
  if (failure.empty()) return;
  failed_ = true;
  std::cerr << "screenshot failed at line " << line_number_ << ": " << failure << std::endl;
}

bool ScriptRunner::RunExpect(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  if (w.size() < 4) return Fail(error, "expect: expected KEY OP VALUE");
  nlohmann::json expected;
  if (!ParseJsonValue(Rest(l.text, 3), expected, error)) return Fail(error, "expect: " + error);
  const Operator* op = FindOperator(w[2]);
  if (!op) return Fail(error, "expect: unknown operator " + Quoted(w[2]));
  nlohmann::json state = BuildState(process_->host().scene());
  const nlohmann::json* found = FindPath(state, w[1]);
  // A path that is not there fails whatever it is compared with, null included.
  if (found && op->holds(*found, expected)) return true;
  failed_ = true;
  std::cout << "expect failed at line " << line_number_ << ": ";
  if (found) std::cout << w[1] << " = " << found->dump();
  else std::cout << "no member " << Quoted(w[1]) << " in the state";
  std::cout << ", wanted " << w[2] << " " << expected.dump() << std::endl;
  return true;
}

}  // namespace app
