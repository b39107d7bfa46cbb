#include <iostream>

#include "app/game_process.h"
#include "app/platforms.h"
#include "app/window_platform.h"
#include "engine/device/device.h"
#include "engine/sdl/sdl_desktop.h"
#include "engine/sdl/sdl_events.h"

namespace app {

int RunWindow(const Options& options) {
  auto window = WindowPlatform::Open(options, "pucco", "pucco --headless --script FILE");
  if (!window) return 1;
  engine::Device::url_opener = &engine::SdlDesktop::OpenUrl;
  std::string error;
  auto game = GameProcess::Start(options, window->platform, error);
  if (!game) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  engine::SdlEvents events;
  FramePacer pacer;
  while (!engine::Device::quit_requested) {
    events.Pump(*window->renderer);
    game->Frame(pacer.Step());
    pacer.Wait();
  }
  game->SaveOnExit();
  return 0;
}

}  // namespace app
