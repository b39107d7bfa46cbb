#pragma once
// Which of SDL's renderers a window draws with. A software rasteriser behind OpenGL (Mesa's
// llvmpipe on a machine without a GPU) costs several times what SDL's own software renderer
// does, so the cheapest is the accelerated one only where a real GPU is behind it.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

enum class RendererChoice { Cheapest, Software, Accelerated };

// "software" and "accelerated", as --renderer takes them; false for any other word.
bool ParseRendererChoice(const std::string& word, RendererChoice& out);

// SDL's renderer for a game window, as `choice` asks; `why` says what decided. Null with SDL's
// error when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& why);

}  // namespace engine
