#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/fail.h"
#include "engine/sdl/browser_canvas.h"
#include "engine/sdl/gl_probe.h"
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

bool IsSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(std::begin(SOFTWARE_GL), std::end(SOFTWARE_GL),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

#ifdef __EMSCRIPTEN__
GlFacts Ask(GlProbe*) {
  WebGl gl = BrowserWebGl();
  return {true, true, gl.name, gl.slow};
}

// SDL's own framebuffer for the canvas is of the page's size in points and is copied whole at
// every present: the frame is one of the canvas's own pixels instead, put where it changed.
bool Software(SdlRenderContext& ctx, std::string& error) { return CanvasFrame::Open(ctx, BrowserCanvas(), error); }
#else
#ifdef __ANDROID__
// Every phone the game runs on draws with a GPU, and an app there starts no processes.
GlFacts Ask(GlProbe*) { return {true, true, "the phone's GPU", false}; }
#else
GlFacts Ask(GlProbe* probe) {
  if (probe) return probe->Facts();
  GlProbe here;
  return here.Facts();
}
#endif

bool Software(SdlRenderContext& ctx, std::string& error) {
  // The window's own pixels (X's shared memory), not an OpenGL texture drawn by the rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return ctx.renderer || Fail(error, std::string("no software renderer: ") + SDL_GetError());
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

std::unique_ptr<GlProbe> StartGlProbe(RendererChoice choice) {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
  (void)choice;
  return nullptr;
#else
  return choice == RendererChoice::Cheapest ? std::make_unique<GlProbe>() : nullptr;
#endif
}

RendererChoice CheapestFor(const GlFacts& gl, std::string& because) {
  const std::string is = std::string(GL_WORD) + " is " + gl.name;
  if (!gl.gpu_device) {
    because = "no GPU device";
    return RendererChoice::Software;
  }
  if (!gl.answered) {
    because = std::string(GL_WORD) + " did not answer";
    return RendererChoice::Software;
  }
  if (gl.name.empty()) {
    because = std::string("no ") + GL_WORD;
    return RendererChoice::Software;
  }
  if (IsSoftwareRasteriser(gl.name)) {
    because = is + ", a software rasteriser";
    return RendererChoice::Software;
  }
  if (gl.slow) {
    because = is + ", which the browser finds too slow";
    return RendererChoice::Software;
  }
  because = is;
  return RendererChoice::Accelerated;
}

bool CreateWindowRenderer(SdlRenderContext& ctx, RendererChoice choice, GlProbe* probe, std::string& because,
                          std::string& error) {
  if (choice == RendererChoice::Cheapest) choice = CheapestFor(Ask(probe), because);
  else because = "--renderer";
  if (choice == RendererChoice::Accelerated) {
    ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                          SDL_RENDERER_TARGETTEXTURE);
    if (ctx.renderer) return true;
    because += std::string(", but no accelerated renderer (") + SDL_GetError() + ")";
  }
  return Software(ctx, error);
}

}  // namespace engine
