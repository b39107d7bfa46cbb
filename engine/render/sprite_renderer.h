#pragma once
// Shows a sprite at its object's place; a null sprite draws nothing.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flip_x = false, flip_y = false;
  // Words stay readable when a mirrored parent turns them round (only the picture, not its place).
  bool keep_readable = false;
  // Stretches the drawn picture about its bottom edge (a squash as it lands); the object's
  // scale, and so its pick, stay as they are.
  Vector2 picture_scale{1, 1};

  // World-space bounds of the drawn sprite (centre and size); false without a sprite.
  bool WorldBounds(Vector3& centre, Vector2& size) const;

 protected:
  void Attach(Scene& s) override;
  void Detach(Scene& s) override;
};

}  // namespace engine
