#include <fstream>
#include <iostream>

#include "app/platforms.h"
#include "app/script_runner.h"
#include "engine/audio/mixer.h"
#include "engine/device/device.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/headless/virtual_clock.h"
#include "engine/render/renderer.h"
#include "engine/sdl/offscreen_on_demand.h"

namespace app {

int RunHeadless(const Options& options) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "pucco: cannot read script " << options.script << "\n";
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
  // Screenshots, the game's and the script's, render through an offscreen surface, made for the first.
  engine::OffscreenOnDemand offscreen(options.screen_width, options.screen_height);
  Platform platform{renderer, mixer, clock, activity, share, &offscreen};
  ScriptRunner runner(options, platform, &clock);
  return runner.Run(*in);
}

}  // namespace app
