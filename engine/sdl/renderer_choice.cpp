#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/sdl/browser_canvas.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {
namespace {

struct ChoiceName {
  const char* word;
  RendererChoice choice;
};
constexpr ChoiceName CHOICES[] = {{"software", RendererChoice::Software}, {"accelerated", RendererChoice::Accelerated}};

// Words in the names OpenGL drivers give a rasteriser that runs on the CPU, in any case.
constexpr std::string_view SOFTWARE_GL[] = {"llvmpipe", "softpipe", "swrast", "software", "swiftshader",
                                            "basic render driver"};

struct Gl {
  std::string name;  // empty without OpenGL
  bool slow = false;  // the browser's own word that it is too slow for a page (on the CPU, as a rule)
};

bool IsSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(std::begin(SOFTWARE_GL), std::end(SOFTWARE_GL),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

#ifdef __EMSCRIPTEN__
Gl OpenGl() {
  WebGl gl = BrowserWebGl();
  return {gl.name, gl.slow};
}

// SDL's own framebuffer for the canvas is of the page's size in points and is copied whole at
// every present: the frame is one of the canvas's own pixels instead, put where it changed.
bool Software(SdlRenderContext& ctx) { return CanvasFrame::Open(ctx, BrowserCanvas()); }
#else
// What OpenGL's driver calls its renderer, from a context on a hidden window of its own, so that
// the game's window is never recreated for OpenGL.
Gl OpenGl() {
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  Gl gl;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (const unsigned char* text = get ? get(GL_RENDERER_NAME) : nullptr) gl.name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return gl;
}

bool Software(SdlRenderContext& ctx) {
  // The window's own pixels (X's shared memory), not an OpenGL texture drawn by the rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return ctx.renderer != nullptr;
}
#endif

#ifdef __EMSCRIPTEN__
constexpr const char* GL_WORD = "WebGL";
#else
constexpr const char* GL_WORD = "OpenGL";
#endif

}  // namespace

bool ParseRendererChoice(const std::string& word, RendererChoice& out) {
  for (const ChoiceName& c : CHOICES)
    if (word == c.word) {
      out = c.choice;
      return true;
    }
  return false;
}

bool CreateWindowRenderer(SdlRenderContext& ctx, RendererChoice choice, std::string& why) {
  if (choice == RendererChoice::Cheapest) {
    const Gl gl = OpenGl();
    const std::string is = std::string(GL_WORD) + " is " + gl.name;
    if (gl.name.empty()) {
      why = std::string("no ") + GL_WORD;
      choice = RendererChoice::Software;
    } else if (IsSoftwareRasteriser(gl.name)) {
      why = is + ", a software rasteriser";
      choice = RendererChoice::Software;
    } else if (gl.slow) {
      why = is + ", which the browser finds too slow";
      choice = RendererChoice::Software;
    } else {
      why = is;
      choice = RendererChoice::Accelerated;
    }
  } else {
    why = "--renderer";
  }
  if (choice == RendererChoice::Software) return Software(ctx);
  ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                        SDL_RENDERER_TARGETTEXTURE);
  if (!ctx.renderer) {
    why += std::string(", but no accelerated renderer (") + SDL_GetError() + ")";
    return Software(ctx);
  }
  return true;
}

}  // namespace engine
