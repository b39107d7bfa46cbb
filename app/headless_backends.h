#pragma once
// The services of a headless run: no window, no sound device, a wall clock that starts at the
// real time and then moves only when the run moves it, and an offscreen surface for screenshots, made by the first.
#include "app/game_process.h"
#include "app/options.h"
#include "engine/audio/mixer.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/device/virtual_clock.h"
#include "engine/render/renderer.h"
#include "engine/sdl/offscreen_on_demand.h"

namespace app {

struct HeadlessBackends {
  explicit HeadlessBackends(const Options& options) : offscreen(options.screen_width, options.screen_height) {
    activity.eea = options.eea;
  }

  engine::NullRenderer renderer;
  engine::SimulatedMixer mixer;
  engine::SystemClock system;
  engine::VirtualClock clock{system.UnixSeconds(), system.UtcOffsetSeconds()};
  engine::LoggingNativeActivity activity;
  engine::LoggingShareSheet share;
  // Screenshots, the game's and the script's, render through it; it is made for the first.
  engine::OffscreenOnDemand offscreen;
  Backends backends{renderer, mixer, clock, activity, share, &offscreen};
};

}  // namespace app
