#pragma once
// Headless automation: runs a script of one command a line against game
// processes on one data folder, with a virtual wall clock and fixed frame steps.
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/device/virtual_clock.h"

namespace app {

class Recorder;
class ScriptRunner;

// One line of a script: its words up to a `#`, and the line as it stands.
struct ScriptLine {
  const std::vector<std::string>& words;
  const std::string& text;
};

// One command of the script: how a line spells it, what --help and the README say of it, and
// what runs it.
struct ScriptCommand {
  std::string_view name;
  std::string_view arguments;        // as --help shows them; empty: none
  std::string_view other_arguments;  // a second form of the command, or empty
  std::string_view help;
  int min_args, max_args;  // words after the name; min_args -1: the command checks its own
  // A recording writes the line down as it stands once it ran; frames and input events the
  // recorder writes for itself.
  bool copied_to_recording;
  bool (ScriptRunner::*run)(const ScriptLine& line, std::string& error);
};

class ScriptRunner {
 public:
  static constexpr double STEP = 1.0 / 60;
  // The most one `frames` or `wait` line may run: about 46 hours of game time, a minute of real time.
  static constexpr int MAX_FRAMES = 10000000;
  // The longest real step one frame may be given: about four months, a window left minimised.
  static constexpr double MAX_STEP = 1e7;

  ScriptRunner(const Options& options, const Backends& backends, engine::VirtualClock* clock);
  // Exit code: 0, 1 when an expectation or a screenshot failed, 2 for a bad or unreadable line or a
  // start failure.
  int Run(std::istream& in);
  // Writes the session down as it runs (null: not recorded).
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  // Every command, in the order --help lists them.
  static std::span<const ScriptCommand> Commands();

 private:
  bool Execute(const ScriptLine& line, std::string& error);
  bool StartProcess(std::string& error);
  void Frames(int n, double step = STEP);
  bool TapAt(float x, float y);
  void Screenshot(const std::string& path);

  // The commands, one each (`tap`, `down`, `move` and `up` share one, `restart` and `kill` too).
  bool RunFrames(const ScriptLine& line, std::string& error);
  bool RunWait(const ScriptLine& line, std::string& error);
  bool RunPointer(const ScriptLine& line, std::string& error);
  bool RunTapObject(const ScriptLine& line, std::string& error);
  bool RunKey(const ScriptLine& line, std::string& error);
  // `event ...`: feeds one raw input event for the next frame to take, running none.
  bool RunEvent(const ScriptLine& line, std::string& error);
  bool RunClock(const ScriptLine& line, std::string& error);
  bool RunWallClock(const ScriptLine& line, std::string& error);
  bool RunSetPref(const ScriptLine& line, std::string& error);
  bool RunDeletePref(const ScriptLine& line, std::string& error);
  bool RunClearPrefs(const ScriptLine& line, std::string& error);
  bool RunState(const ScriptLine& line, std::string& error);
  bool RunScreenshot(const ScriptLine& line, std::string& error);
  bool RunRestart(const ScriptLine& line, std::string& error);
  bool RunExpect(const ScriptLine& line, std::string& error);

  const Options& options_;
  const Backends& backends_;
  engine::VirtualClock* clock_;
  std::unique_ptr<GameProcess> process_;
  Recorder* recorder_ = nullptr;
  bool failed_ = false;  // an expectation or a screenshot
  bool lost_ = false;    // a game process ended with changes no file holds
  int line_number_ = 0;
};

}  // namespace app
