#pragma once
// Where a remembered window goes among the displays, given their usable areas in desktop
// coordinates: a place no display shows enough of is dropped, and a kept one is fitted to the
// display it is mostly on.
#include <SDL.h>

#include <span>

#include "engine/sdl/window_placement.h"

namespace engine {

// The smallest side a remembered window keeps: a window of a few pixels is one no one sees.
constexpr int MIN_WINDOW_SIDE = 160;

// Whether some display shows at least 64 pixels a side of it (all of a smaller window).
bool OnSomeDisplay(const WindowPlacement& p, std::span<const SDL_Rect> displays);
// No larger than the usable area of the display it shares most with, no smaller than
// MIN_WINDOW_SIDE, and wholly inside that area.
SDL_Rect ClampedToDisplay(const WindowPlacement& p, std::span<const SDL_Rect> displays);

}  // namespace engine
