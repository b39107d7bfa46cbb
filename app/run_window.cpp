#include <SDL.h>

#include <iostream>

#include "app/game_process.h"
#include "app/platforms.h"
#include "engine/device/device.h"
#include "engine/device/logging_native_activity.h"
#include "engine/sdl/sdl_desktop.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_share_sheet.h"

namespace app {

int RunWindow(const Options& options) {
  auto renderer = engine::SdlRenderer::OpenWindow("pucco", options.screen_width, options.screen_height);
  if (!renderer) {
    std::cerr << "pucco: cannot open a window (" << SDL_GetError()
              << "); run headless instead: pucco --headless --script FILE\n";
    return 1;
  }
  engine::SdlMixer mixer;
  engine::SystemClock clock;
  engine::LoggingNativeActivity activity;
  activity.eea = options.eea;
  engine::SdlShareSheet share;
  engine::Device::url_opener = &engine::SdlDesktop::OpenUrl;
  Platform platform{*renderer, mixer, clock, activity, share, nullptr};
  std::string error;
  auto game = GameProcess::Start(options, platform, error);
  if (!game) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  engine::SdlEvents events;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!engine::Device::quit_requested) {
    events.Pump(*renderer);
    Uint64 now = SDL_GetPerformanceCounter();
    double step = (now - last) / frequency;
    last = now;
    game->Frame(step);
    // Without vsync, keep to about 60 frames a second.
    Uint64 spent = SDL_GetPerformanceCounter() - now;
    double left_ms = 1000.0 / 60 - spent * 1000.0 / frequency;
    if (left_ms > 1) SDL_Delay(static_cast<Uint32>(left_ms));
  }
  game->SaveOnExit();
  return 0;
}

}  // namespace app
