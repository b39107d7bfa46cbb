#pragma once
// Scene-wide light and the renderer the frame draws with.
#include "engine/core/math.h"

namespace engine {

class Renderer;

struct RenderSettings {
  static inline Color ambient_light{1, 1, 1, 1};
  // The light of the sprites that keep their own (`SpriteRenderer::own_light`), as a spotlight would.
  static inline Color own_light{1, 1, 1, 1};
  static inline Renderer* renderer = nullptr;
  static Color LightOf(bool own) { return own ? own_light : ambient_light; }
  static void Reset() {
    ambient_light = {1, 1, 1, 1};
    own_light = {1, 1, 1, 1};
  }
};

}  // namespace engine
