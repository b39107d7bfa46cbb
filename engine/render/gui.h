#pragma once
// Immediate-mode GUI: textures stretched into screen rectangles, over the scene.
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Gui {
 public:
  static inline Color color{1, 1, 1, 1};
  // Draws `tex` into `r` (left, top, width, height; origin top-left) tinted by `color`.
  // A null texture draws nothing.
  static void DrawTexture(Rect r, const Texture* tex);
  static void Reset() { color = {1, 1, 1, 1}; }
};

}  // namespace engine
