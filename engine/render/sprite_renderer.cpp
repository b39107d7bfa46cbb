#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

void SpriteRenderer::Attach(Scene& s) { s.Registered<SpriteRenderer>().push_back(this); }
void SpriteRenderer::Detach(Scene& s) { std::erase(s.Registered<SpriteRenderer>(), this); }

bool SpriteRenderer::WorldBounds(Vector3& centre, Vector2& size) const {
  if (!sprite || !sprite->texture) return false;
  const Texture& t = *sprite->texture;
  Vector3 s = transform().lossy_scale();
  float ppu = sprite->pixels_per_unit > 0 ? sprite->pixels_per_unit : 100;
  float w = t.width / ppu, h = t.height / ppu;
  // Offset of the image centre from the pivot, in local units, then into the world.
  Vector3 local{(0.5f - sprite->pivot_x) * w, (0.5f - sprite->pivot_y) * h, 0};
  centre = transform().TransformPoint(local);
  size = {std::fabs(w * s.x), std::fabs(h * s.y)};
  return true;
}

}  // namespace engine
