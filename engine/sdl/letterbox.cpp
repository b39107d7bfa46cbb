#include "engine/sdl/letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int window_w, int window_h, int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) return {};
  float scale = std::min(static_cast<float>(window_w) / screen_w,
                         static_cast<float>(window_h) / screen_h);
  return {(window_w - screen_w * scale) / 2, (window_h - screen_h * scale) / 2, scale};
}

Vector2 WindowToScreen(Vector2 p, int window_w, int window_h, int screen_w, int screen_h) {
  Letterbox box = Letterbox::Fit(window_w, window_h, screen_w, screen_h);
  if (box.scale <= 0) return {};
  float x = (p.x - box.left) / box.scale;
  float y = (p.y - box.top) / box.scale;
  return {x, screen_h - y};
}

}  // namespace engine
