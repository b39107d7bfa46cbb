#pragma once
// Where the logical screen sits inside a window of another shape: scaled to fit and centred.
#include "engine/core/math.h"

namespace engine {

struct Letterbox {
  float left = 0, top = 0, scale = 1;  // in window pixels

  static Letterbox Fit(int window_w, int window_h, int screen_w, int screen_h);
  Rect Area(int screen_w, int screen_h) const {
    return {left, top, screen_w * scale, screen_h * scale};
  }
};

// A window point (origin top-left) as screen pixels with the origin at the bottom-left.
Vector2 WindowToScreen(Vector2 window_point, int window_w, int window_h, int screen_w, int screen_h);

}  // namespace engine
