#pragma once
// Headless automation: runs a script of one command a line against game
// processes on one data folder, with a virtual wall clock and fixed frame steps.
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/headless/virtual_clock.h"

namespace app {

class ScriptRunner {
 public:
  static constexpr double STEP = 1.0 / 60;

  ScriptRunner(const Options& options, const Platform& platform, engine::VirtualClock* clock);
  // Exit code: 0, 1 when an expectation failed, 2 for a bad line or a start failure.
  int Run(std::istream& in);

 private:
  bool Execute(const std::vector<std::string>& words, const std::string& line, std::string& error);
  bool StartProcess(std::string& error);
  void Frames(int n);
  bool TapAt(float x, float y);
  bool Expect(const std::vector<std::string>& words, const std::string& line, std::string& error);

  const Options& options_;
  const Platform& platform_;
  engine::VirtualClock* clock_;
  std::unique_ptr<GameProcess> process_;
  bool expectation_failed_ = false;
  int line_number_ = 0;
};

}  // namespace app
