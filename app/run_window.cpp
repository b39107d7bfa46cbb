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
  const double period = ScriptRunner::STEP;
  FramePacer pacer(period);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [&] { return SDL_GetPerformanceCounter() / frequency; };
  double last = seconds(), due = last + period;
  while (!session->quit()) {
    // Minimised or hidden, it sleeps until the event that shows it again; the food timers run on
    // the wall clock, and the frame after takes the whole time away as its step.
    session->PumpEvents(!session->visible());
    if (session->quit() || !session->visible()) continue;
    const double now = seconds();
    session->Frame(pacer.Step(now - last));
    last = now;
    // Without vsync, frames keep to a schedule of 60 a second, so on average they take exactly a
    // period and the pacer can count every one as one; one that falls behind starts it anew.
    const double left = due - seconds();
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    due = left < -period ? seconds() + period : due + period;
  }
  return 0;
}

}  // namespace app
