#include "engine/sdl/sdl_window_icon.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/fail.h"
#include "engine/core/quoted.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {
namespace {

// X refuses an icon much bigger (BadLength ends the game at 2048 a side), and no desktop shows one bigger.
constexpr int ICON_SIDE_MAX = 256;

// The smallest rectangle holding every pixel that is not fully transparent; empty when none is.
SDL_Rect VisibleArea(const SDL_Surface* rgba) {
  int left = rgba->w, top = rgba->h, right = -1, bottom = -1;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

bool SetWindowIcon(SDL_Window* window, const std::string& png_file, std::string& error) {
  std::string unread;
  SDL_Surface* picture = LoadPng(png_file, unread);
  SDL_Surface* rgba = picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(picture);
  if (!rgba)
    return Fail(error, "no icon from '" + Escaped(png_file, PATH_BYTES) + "': " + (unread.empty() ? SDL_GetError() : unread));
  SDL_Rect area = VisibleArea(rgba);
  if (area.w == 0) area = {0, 0, rgba->w, rgba->h};
  const int side = std::max(area.w, area.h), icon_side = std::min(side, ICON_SIDE_MAX);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, icon_side, icon_side, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon) {
    // Copied as it is, transparency included, centred in the square; a big one made smaller.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    auto scaled = [&](int length) { return static_cast<int>(static_cast<int64_t>(length) * icon_side / side); };
    SDL_Rect to{scaled(side - area.w) / 2, scaled(side - area.h) / 2, std::max(1, scaled(area.w)), std::max(1, scaled(area.h))};
    if (icon_side == side) SDL_BlitSurface(rgba, &area, icon, &to);
    else SDL_SoftStretchLinear(rgba, &area, icon, &to);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_FreeSurface(rgba);
  if (!icon) return Fail(error, std::string("no icon: ") + SDL_GetError());
  return true;
}

}  // namespace engine
