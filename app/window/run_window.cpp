#include <iostream>

#include "app/run_modes.h"
#include "app/recording/recorder.h"
#include "app/window/window_backends.h"
#include "app/window/window_session.h"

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
  FramePacer pacer;
  while (!session->quit()) {
    // Minimised or hidden, it sleeps until the event that shows it again; the food timers run on
    // the wall clock, and the frame after takes the whole time away as its step.
    session->PumpEvents(!session->visible());
    if (session->quit() || !session->visible()) continue;
    session->Frame(pacer.Step());
    pacer.Wait();
  }
  if (!session->End()) {
    std::cerr << UNSAVED_AT_EXIT << "\n";
    return 1;
  }
  if (recorder && recorder->Failed()) {
    std::cerr << RECORDING_CUT << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
