#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"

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

// A display unplugged since the last run would leave the window where no one can see it.
bool OnSomeDisplay(const WindowPlacement& p) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{}, common{};
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &common) &&
        common.w >= std::min(p.width, 64) && common.h >= std::min(p.height, 64))
      return true;
  }
  return false;
}

// The smallest side a remembered window keeps: a window of a few pixels is one no one sees.
constexpr int MIN_WINDOW_SIDE = 160;

// A remembered place as the display it is mostly on can show it: no larger than the usable
// area, no smaller than MIN_WINDOW_SIDE, and wholly inside the area.
SDL_Rect ClampedToDisplay(const WindowPlacement& p) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  SDL_Rect area{0, 0, p.width, p.height};
  long long most = -1;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{}, common{};
    if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
    const long long shared = SDL_IntersectRect(&window, &bounds, &common) ? 1LL * common.w * common.h : 0;
    if (shared > most) most = shared, area = bounds;
  }
  const int w = std::clamp(p.width, std::min(MIN_WINDOW_SIDE, area.w), area.w);
  const int h = std::clamp(p.height, std::min(MIN_WINDOW_SIDE, area.h), area.h);
  return {std::clamp(p.x, area.x, area.x + area.w - w), std::clamp(p.y, area.y, area.y + area.h - h), w, h};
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

void LogOpened(SDL_Window* window, SDL_Renderer* renderer, const std::string& why) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Write("window: " + std::to_string(w) + "x" + std::to_string(h) + " on " +
             SDL_GetCurrentVideoDriver() + ", " + (info.name ? info.name : "?") + " renderer (" + why + ")");
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::OpenCanvas(CanvasFrame::Output output, int screen_w, int screen_h) {
  auto ctx = std::make_shared<SdlRenderContext>();
  if (!CanvasFrame::Open(*ctx, output)) {
    Log::Write(std::string("render: no software renderer for a canvas: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(ctx), WINDOW_KIND));
  if (!r->Resize(screen_w, screen_h)) return nullptr;
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int screen_w,
                                                     int screen_h, const WindowPlacement* remembered,
                                                     RendererChoice choice) {
  const std::unique_ptr<GlProbe> probe = StartGlProbe(choice);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Write(std::string("window: no display: ") + SDL_GetError());
    return nullptr;
  }
  auto ctx = std::make_shared<SdlRenderContext>();
  ctx->owns_video = true;
  if (ShowsNothing()) {
    SDL_SetError("no display (only the %s video driver)", SDL_GetCurrentVideoDriver());
    Log::Write(std::string("window: ") + SDL_GetError());
    return nullptr;
  }
  std::string why;
  const bool placed = remembered && OnSomeDisplay(*remembered);
  if (remembered && !placed) Log::Write("window: the remembered place is on no display now; centred");
  SDL_Point size = FittedSize(0, 0, 0, screen_w, screen_h);
  SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
  if (placed) at = ClampedToDisplay(*remembered);
  ctx->window = SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (ctx->window) {
    if (!placed) FitDecorations(ctx->window, screen_w, screen_h);
    SDL_ShowWindow(ctx->window);
    if (placed && remembered->fullscreen) SDL_SetWindowFullscreen(ctx->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    CreateWindowRenderer(*ctx, choice, why, probe.get());
  }
  if (!ctx->renderer) {
    Log::Write(std::string("window: cannot open: ") + SDL_GetError());
    return nullptr;
  }
  LogOpened(ctx->window, ctx->renderer, why);
  // The frame in the window's own format: showing it converts nothing. A canvas's frame is in its own.
  if (const Uint32 shown = SDL_GetWindowPixelFormat(ctx->window);
      !ctx->canvas && SDL_BITSPERPIXEL(shown) >= 24 && SDL_BYTESPERPIXEL(shown) == 4 && !SDL_ISPIXELFORMAT_INDEXED(shown))
    ctx->frame_format = shown;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(ctx), WINDOW_KIND));
  SDL_AddEventWatch(&SdlRenderer::WatchWindow, r.get());
  if (!r->Resize(screen_w, screen_h)) return nullptr;
  return r;
}

}  // namespace engine
