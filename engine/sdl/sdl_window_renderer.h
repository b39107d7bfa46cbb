#pragma once
// SDL's renderer for a game window, as `choice` asks (renderer_choice.h); `why` says what decided.
// Null with SDL's error when none can be made.
#include <string>

#include "engine/sdl/renderer_choice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& why);

}  // namespace engine
