#include "engine/sdl/window_on_displays.h"

#include <algorithm>

namespace engine {

bool OnSomeDisplay(const WindowPlacement& p, std::span<const SDL_Rect> displays) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  for (const SDL_Rect& bounds : displays) {
    SDL_Rect common{};
    if (SDL_IntersectRect(&window, &bounds, &common) && common.w >= std::min(p.width, 64) &&
        common.h >= std::min(p.height, 64))
      return true;
  }
  return false;
}

SDL_Rect ClampedToDisplay(const WindowPlacement& p, std::span<const SDL_Rect> displays) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  SDL_Rect area{0, 0, p.width, p.height};
  long long most = -1;
  for (const SDL_Rect& bounds : displays) {
    SDL_Rect common{};
    const long long shared = SDL_IntersectRect(&window, &bounds, &common) ? 1LL * common.w * common.h : 0;
    if (shared > most) most = shared, area = bounds;
  }
  const int w = std::clamp(p.width, std::min(MIN_WINDOW_SIDE, area.w), area.w);
  const int h = std::clamp(p.height, std::min(MIN_WINDOW_SIDE, area.h), area.h);
  return {std::clamp(p.x, area.x, area.x + area.w - w), std::clamp(p.y, area.y, area.y + area.h - h), w, h};
}

}  // namespace engine
