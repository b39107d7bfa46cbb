#pragma once
// The services of a game in a desktop window: the window's renderer, the sound device, the
// system clock, the stand-in activity and the desktop's share sheet; and the pace of its frames.
#include <SDL.h>

#include <csignal>
#include <memory>
#include <string>

#include "app/recording/frame_steps.h"
#include "app/game_process.h"
#include "app/options.h"
#include "engine/device/logging_native_activity.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_share_sheet.h"

namespace app {

struct WindowBackends {
  // Null, with a one-line `error` that names `instead`, when no window can be opened. The window
  // goes where `placed` says (may be null) when that is on a display.
  static std::unique_ptr<WindowBackends> Open(const Options& options, const char* title, const char* instead,
                                              const engine::WindowPlacement* placed, std::string& error) {
    auto renderer = engine::SdlRenderer::OpenWindow(title, options.screen_width, options.screen_height, placed,
                                                    options.renderer, error);
    if (!renderer) {
      error = "cannot open a window (" + error + "); run headless instead: " + instead;
      return nullptr;
    }
    // A closed terminal ends the game as SDL ends it on SIGTERM: a normal exit, all saved.
    std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
    return std::unique_ptr<WindowBackends>(new WindowBackends(std::move(renderer), options));
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::SdlMixer mixer;
  engine::SystemClock clock;
  engine::LoggingNativeActivity activity;
  engine::SdlShareSheet share;
  Backends backends{*renderer, mixer, clock, activity, share, nullptr};

 private:
  WindowBackends(std::unique_ptr<engine::SdlRenderer> r, const Options& options) : renderer(std::move(r)) {
    activity.eea = options.eea;
  }
};

// The real steps of a window's frames. Without vsync the frames keep to a schedule of 60 a
// second, so on average they take exactly a period and FrameSteps counts each as one.
class FramePacer {
 public:
  static constexpr double PERIOD = 1.0 / 60;

  // The step of the frame that begins now: the real time since the last one began, evened out.
  double Step() {
    const double now = Now();
    const double measured = now - began_;
    began_ = now;
    return steps_.Step(measured);
  }
  // Waits for the frame's turn in the schedule; one that fell behind starts the schedule anew.
  void Wait() {
    const double left = due_ - Now();
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    due_ = left < -PERIOD ? Now() + PERIOD : due_ + PERIOD;
  }

 private:
  double Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }
  const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  double began_ = Now(), due_ = began_ + PERIOD;
  FrameSteps steps_{PERIOD};
};

}  // namespace app
