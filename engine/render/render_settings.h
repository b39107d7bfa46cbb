#pragma once
// Scene-wide light and the renderer the frame draws with.
#include "engine/core/math.h"

namespace engine {

class Renderer;

struct RenderSettings {
  static inline Color ambient_light{1, 1, 1, 1};
  static inline Renderer* renderer = nullptr;
  static void Reset() { ambient_light = {1, 1, 1, 1}; }
};

}  // namespace engine
