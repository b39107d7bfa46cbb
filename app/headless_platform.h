#pragma once
// The services of a headless run: no window, no sound device, a wall clock that starts at the
// real time and then moves only when the run moves it, and an offscreen surface for screenshots.
#include <memory>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/audio/mixer.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/headless/virtual_clock.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_renderer.h"

namespace app {

struct HeadlessPlatform {
  explicit HeadlessPlatform(const Options& options)
      : offscreen(engine::SdlRenderer::OpenOffscreen(options.screen_width, options.screen_height)) {
    activity.eea = options.eea;
  }

  engine::NullRenderer renderer;
  engine::SimulatedMixer mixer;
  engine::SystemClock system;
  engine::VirtualClock clock{system.UnixSeconds(), system.UtcOffsetSeconds()};
  engine::LoggingNativeActivity activity;
  engine::LoggingShareSheet share;
  // Screenshots, the game's and the script's, render through it.
  std::unique_ptr<engine::SdlRenderer> offscreen;
  Platform platform{renderer, mixer, clock, activity, share, offscreen.get()};
};

}  // namespace app
