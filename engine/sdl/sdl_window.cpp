#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window_on_displays.h"

namespace engine {
namespace {

// Largest window size that shows the whole screen inside the usable area, never enlarged.
SDL_Point FittedSize(int display, int borders_w, int borders_h, int screen_w, int screen_h) {
  SDL_Rect usable{0, 0, screen_w, screen_h};
  SDL_GetDisplayUsableBounds(display, &usable);
  float scale = std::min(
      Letterbox::Fit(usable.w - borders_w, usable.h - borders_h, screen_w, screen_h).scale, 1.0f);
  return {std::max(1, static_cast<int>(screen_w * scale)),
          std::max(1, static_cast<int>(screen_h * scale))};
}

// Decorations are only known once the window exists; shrink it again if they take room.
void FitDecorations(SDL_Window* window, int screen_w, int screen_h) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + bottom == 0) return;
  SDL_Point size = FittedSize(std::max(SDL_GetWindowDisplayIndex(window), 0), left + right,
                              top + bottom, screen_w, screen_h);
  SDL_SetWindowSize(window, size.x, size.y);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The usable areas of the displays there are now: one unplugged since the last run shows nothing.
std::vector<SDL_Rect> UsableDisplays() {
  std::vector<SDL_Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
    if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back(bounds);
  return displays;
}

// Without a display SDL falls back to drivers that show nothing; unless they were asked for,
// that is no window at all.
bool ShowsNothing() {
  constexpr const char* INVISIBLE_DRIVERS[] = {"offscreen", "dummy"};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (SDL_getenv("SDL_VIDEODRIVER") || !driver) return false;
  for (const char* name : INVISIBLE_DRIVERS)
    if (SDL_strcmp(driver, name) == 0) return true;
  return false;
}

void LogOpened(SDL_Window* window, SDL_Renderer* renderer, const std::string& because) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Write("window: " + std::to_string(w) + "x" + std::to_string(h) + " on " +
             SDL_GetCurrentVideoDriver() + ", " + (info.name ? info.name : "?") + " renderer (" + because + ")");
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::OpenCanvas(CanvasFrame::Output output, int screen_w, int screen_h,
                                                     std::string& error) {
  auto ctx = std::make_shared<SdlRenderContext>();
  if (!CanvasFrame::Open(*ctx, output, error)) return nullptr;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(ctx), Mode::Window));
  if (!r->Resize(screen_w, screen_h, error)) return nullptr;
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int screen_w,
                                                     int screen_h, const WindowPlacement* remembered,
                                                     RendererChoice choice, std::string& error) {
  const std::unique_ptr<GlProbe> probe = StartGlProbe(choice);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  auto ctx = std::make_shared<SdlRenderContext>();
  ctx->owns_video = true;
  if (ShowsNothing()) {
    error = std::string("no display (only the ") + SDL_GetCurrentVideoDriver() + " video driver)";
    return nullptr;
  }
  std::string because;
  const std::vector<SDL_Rect> displays = UsableDisplays();
  const bool placed = remembered && OnSomeDisplay(*remembered, displays);
  if (remembered && !placed) Log::Write("window: the remembered place is on no display now; centred");
  SDL_Point size = FittedSize(0, 0, 0, screen_w, screen_h);
  SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
  if (placed) at = ClampedToDisplay(*remembered, displays);
  ctx->window = SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (ctx->window) {
    if (!placed) FitDecorations(ctx->window, screen_w, screen_h);
    SDL_ShowWindow(ctx->window);
    if (placed && remembered->fullscreen) SDL_SetWindowFullscreen(ctx->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    CreateWindowRenderer(*ctx, choice, probe.get(), because, error);
  } else {
    error = std::string("cannot open: ") + SDL_GetError();
  }
  if (!ctx->renderer) return nullptr;
  LogOpened(ctx->window, ctx->renderer, because);
  // The frame in the window's own format: showing it converts nothing. A canvas's frame is in its own.
  if (const Uint32 shown = SDL_GetWindowPixelFormat(ctx->window);
      !ctx->canvas && SDL_BITSPERPIXEL(shown) >= 24 && SDL_BYTESPERPIXEL(shown) == 4 && !SDL_ISPIXELFORMAT_INDEXED(shown))
    ctx->frame_format = shown;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(ctx), Mode::Window));
  SDL_AddEventWatch(&SdlRenderer::WatchWindow, r.get());
  if (!r->Resize(screen_w, screen_h, error)) return nullptr;
  return r;
}

}  // namespace engine
