#pragma once
// The wanderer: at the first level-up a creature of the other line appears
// where the player's pucco stands and walks off the field, away from the centre.
//
// Scene: link `am`, `target_l` and `target_r` (exit markers left and right);
// the object starts with its SpriteRenderer disabled.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PuccoManager;

class PuccoAnother : public engine::Component {
 public:
  bool running = false;
  engine::Transform* target_l = nullptr;
  engine::Transform* target_r = nullptr;
  engine::Transform* target = nullptr;  // the exit Escape chose
  int walk_count = 0;
  PuccoManager* am = nullptr;
  engine::SpriteRenderer* sr = nullptr;

  void OnSceneStart() override;
  void OnFrame() override;
  std::shared_ptr<engine::Sprite> GetWalkTexture();
  // Called once the wanderer stands on the player's pucco with its sprites loaded.
  void Escape();
};

}  // namespace game
