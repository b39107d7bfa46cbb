#pragma once
// The size of the game's window on SDL's dummy video driver, as the game fits it to the display.
#include <SDL.h>

#include "engine/sdl/sdl_renderer.h"

namespace bench {

inline SDL_Point GameWindowSize() {
  SDL_Point size{0, 0};
  std::string error;
  if (auto window = engine::SdlRenderer::OpenWindow("pucco", 1080, 1920, nullptr, engine::RendererChoice::Cheapest, error))
    SDL_GetWindowSize(window->window(), &size.x, &size.y);
  return size;
}

}  // namespace bench
