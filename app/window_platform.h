#pragma once
// The services of a game in a desktop window: the window's renderer, the sound device, the
// system clock, the stand-in activity and the desktop's share sheet; and the pace of its frames.
#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/device/logging_native_activity.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_share_sheet.h"

namespace app {

struct WindowPlatform {
  // Null, with the reason and `instead` on standard error, when no window can be opened.
  static std::unique_ptr<WindowPlatform> Open(const Options& options, const char* title, const char* instead) {
    auto renderer = engine::SdlRenderer::OpenWindow(title, options.screen_width, options.screen_height);
    if (!renderer) {
      std::cerr << "pucco: cannot open a window (" << SDL_GetError() << "); run headless instead: " << instead << "\n";
      return nullptr;
    }
    return std::unique_ptr<WindowPlatform>(new WindowPlatform(std::move(renderer), options));
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::SdlMixer mixer;
  engine::SystemClock clock;
  engine::LoggingNativeActivity activity;
  engine::SdlShareSheet share;
  Platform platform{*renderer, mixer, clock, activity, share, nullptr};

 private:
  WindowPlatform(std::unique_ptr<engine::SdlRenderer> r, const Options& options) : renderer(std::move(r)) {
    activity.eea = options.eea;
  }
};

// Real seconds from frame to frame; without vsync it keeps to about 60 frames a second.
class FramePacer {
 public:
  // The time since the last frame began; call as a frame begins.
  double Step() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double step = static_cast<double>(now - began_) / frequency_;
    began_ = now;
    return step;
  }
  // Waits out the rest of the frame's sixtieth of a second.
  void Wait() const {
    const double spent_ms = static_cast<double>(SDL_GetPerformanceCounter() - began_) * 1000.0 / frequency_;
    const double left_ms = 1000.0 / 60 - spent_ms;
    if (left_ms > 1) SDL_Delay(static_cast<Uint32>(left_ms));
  }

 private:
  const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 began_ = SDL_GetPerformanceCounter();
};

}  // namespace app
