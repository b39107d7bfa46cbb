#include <SDL.h>

#include <iostream>

#include "app/frame_pacer.h"
#include "app/platforms.h"
#include "app/recorder.h"
#include "app/script_runner.h"
#include "app/window_session.h"

namespace app {

int RunWindow(const Options& options) {
  std::string error;
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty() && !(recorder = Recorder::Open(options, error))) {
    std::cerr << "pucco: " << error << "\n";
    return 2;
  }
  engine::SystemClock system;
  auto session = WindowSession::Open(options, system, recorder.get(), error);
  if (!session) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  FramePacer pacer(ScriptRunner::STEP);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!session->quit()) {
    // Minimised or hidden, it sleeps until the event that shows it again; the food timers run on
    // the wall clock, and the frame after takes the whole time away as its step.
    session->PumpEvents(!session->visible());
    if (session->quit() || !session->visible()) continue;
    Uint64 now = SDL_GetPerformanceCounter();
    session->Frame(pacer.Step((now - last) / frequency));
    last = now;
    // Without vsync, keep to about 60 frames a second.
    Uint64 spent = SDL_GetPerformanceCounter() - now;
    double left_ms = 1000.0 / 60 - spent * 1000.0 / frequency;
    if (left_ms > 1) SDL_Delay(static_cast<Uint32>(left_ms));
  }
  return 0;
}

}  // namespace app
