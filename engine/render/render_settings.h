#pragma once
// Scene-wide light and the renderer the frame draws with.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Renderer;

struct RenderSettings {
  static inline Color ambient_light{1, 1, 1, 1};
  // Layers (one bit each) lit by `own_light` instead of the ambient light, as a spotlight would.
  static inline std::uint32_t own_light_layers = 0;
  static inline Color own_light{1, 1, 1, 1};
  static inline Renderer* renderer = nullptr;
  static Color LightOf(int layer) { return (own_light_layers >> layer) & 1u ? own_light : ambient_light; }
  static void Reset() {
    ambient_light = {1, 1, 1, 1};
    own_light_layers = 0;
    own_light = {1, 1, 1, 1};
  }
};

}  // namespace engine
