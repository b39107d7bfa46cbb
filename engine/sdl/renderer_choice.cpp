#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <string_view>


namespace engine {
namespace {

struct ChoiceName {
  const char* word;
  RendererChoice choice;
};
constexpr ChoiceName CHOICES[] = {{"software", RendererChoice::Software}, {"accelerated", RendererChoice::Accelerated}};

// Names OpenGL drivers give a rasteriser that runs on the CPU.
constexpr std::string_view SOFTWARE_GL[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"};

// What OpenGL's driver calls its renderer, from a context on a hidden window of its own, so that
// the game's window is never recreated for OpenGL; empty without OpenGL.
std::string OpenGlRenderer() {
#ifdef __EMSCRIPTEN__
  return "WebGL";  // the browser's own: whatever draws it, it is the only way to the canvas
#else
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (const unsigned char* text = get ? get(GL_RENDERER_NAME) : nullptr) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(gl);
  }
  SDL_DestroyWindow(probe);
  return name;
#endif
}

bool IsSoftwareRasteriser(const std::string& gl) {
  for (std::string_view s : SOFTWARE_GL)
    if (gl.find(s) != std::string::npos) return true;
  return false;
}

SDL_Renderer* Software(SDL_Window* window) {
  // The window's own pixels (X's shared memory), not an OpenGL texture drawn by the rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

bool ParseRendererChoice(const std::string& word, RendererChoice& out) {
  for (const ChoiceName& c : CHOICES)
    if (word == c.word) {
      out = c.choice;
      return true;
    }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& why) {
  if (choice == RendererChoice::Cheapest) {
    const std::string gl = OpenGlRenderer();
    if (gl.empty() || IsSoftwareRasteriser(gl)) {
      why = gl.empty() ? "no OpenGL" : "OpenGL is " + gl + ", a software rasteriser";
      choice = RendererChoice::Software;
    } else {
      why = "OpenGL is " + gl;
      choice = RendererChoice::Accelerated;
    }
  } else {
    why = "--renderer";
  }
  if (choice == RendererChoice::Software) return Software(window);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                       SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    why += std::string(", but no accelerated renderer (") + SDL_GetError() + ")";
    r = Software(window);
  }
  return r;
}

}  // namespace engine
