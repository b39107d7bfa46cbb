#pragma once
// The size of the game's window on SDL's dummy video driver, as the game fits it to the display.
#include <SDL.h>

#include "engine/sdl/sdl_renderer.h"

namespace bench {

inline SDL_Point GameWindowSize() {
  SDL_Point size{0, 0};
  if (auto window = engine::SdlRenderer::OpenWindow("pucco", 1080, 1920))
    SDL_GetWindowSize(window->window(), &size.x, &size.y);
  return size;
}

}  // namespace bench
