#pragma once
// Headless automation: runs a script of one command a line against game
// processes on one data folder, with a virtual wall clock and fixed frame steps.
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/device/virtual_clock.h"

namespace app {

class Recorder;

class ScriptRunner {
 public:
  static constexpr double STEP = 1.0 / 60;
  // The most one `frames` or `wait` line may run: about 46 hours of game time, a minute of real time.
  static constexpr int MAX_FRAMES = 10000000;
  // The longest real step one frame may be given: about four months, a window left minimised.
  static constexpr double MAX_STEP = 1e7;

  ScriptRunner(const Options& options, const Platform& platform, engine::VirtualClock* clock);
  // Exit code: 0, 1 when an expectation or a screenshot failed, 2 for a bad or unreadable line or a
  // start failure.
  int Run(std::istream& in);
  // Writes the session down as it runs (null: not recorded).
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }

 private:
  bool Execute(const std::vector<std::string>& words, const std::string& line, std::string& error);
  bool StartProcess(std::string& error);
  void Frames(int n, double step = STEP);
  bool TapAt(float x, float y);
  // `event ...`: feeds one raw input event for the next frame to take, running none.
  bool Event(const std::vector<std::string>& words, std::string& error);
  bool Expect(const std::vector<std::string>& words, const std::string& line, std::string& error);
  void Screenshot(const std::string& path);

  const Options& options_;
  const Platform& platform_;
  engine::VirtualClock* clock_;
  std::unique_ptr<GameProcess> process_;
  Recorder* recorder_ = nullptr;
  bool failed_ = false;  // an expectation or a screenshot
  bool lost_ = false;    // a game process ended with changes no file holds
  int line_number_ = 0;
};

}  // namespace app
