#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/platforms.h"
#include "app/quoted.h"
#include "app/recorder.h"
#include "app/script_runner.h"
#include "engine/audio/mixer.h"
#include "engine/device/device.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/headless/virtual_clock.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_renderer.h"

namespace app {

int RunHeadless(const Options& options) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    // A folder opens like a file and then reads as nothing: it would run no line and pass.
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec)) {
      std::cerr << "pucco: --script: " << Quoted(options.script) << " is a folder, not a script\n";
      return 2;
    }
    file.open(options.script);
    if (!file) {
      std::cerr << "pucco: cannot read script " << Quoted(options.script) << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    in = &file;
  }
  engine::NullRenderer renderer;
  engine::SimulatedMixer mixer;
  // The virtual clock starts at the real time and then moves only with frames and `clock`.
  engine::SystemClock system;
  engine::VirtualClock clock(system.UnixSeconds(), system.UtcOffsetSeconds());
  engine::LoggingNativeActivity activity;
  engine::LoggingShareSheet share;
  // Screenshots, the game's and the script's, render through an offscreen surface.
  auto offscreen = engine::SdlRenderer::OpenOffscreen(options.screen_width, options.screen_height);
  Platform platform{renderer, mixer, clock, activity, share, offscreen.get()};
  ScriptRunner runner(options, platform, &clock);
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    std::string error;
    if (!(recorder = Recorder::Open(options, error))) {
      std::cerr << "pucco: " << error << "\n";
      return 2;
    }
    recorder->Begin(clock, "headless");
    runner.SetRecorder(recorder.get());
  }
  return runner.Run(*in);
}

}  // namespace app
