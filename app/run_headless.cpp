#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/headless_backends.h"
#include "app/run_modes.h"
#include "engine/core/quoted.h"
#include "app/recording/recorder.h"
#include "app/automation/script_runner.h"

namespace app {

int RunHeadless(const Options& options) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    // A folder opens like a file and then reads as nothing: it would run no line and pass.
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec)) {
      std::cerr << "pucco: --script: " << engine::Quoted(options.script) << " is a folder, not a script\n";
      return 2;
    }
    file.open(options.script);
    if (!file) {
      std::cerr << "pucco: cannot read script " << engine::Quoted(options.script) << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    in = &file;
  }
  HeadlessBackends headless(options);
  ScriptRunner runner(options, headless.backends, &headless.clock);
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    std::string error;
    if (!(recorder = Recorder::Open(options, error))) {
      std::cerr << "pucco: " << error << "\n";
      return 2;
    }
    recorder->Begin(headless.clock, "headless");
    runner.SetRecorder(recorder.get());
  }
  return runner.Run(*in);
}

}  // namespace app
