#pragma once
// The rival: the other line's level-6 form, which walks in above the field at
// level 6, roams higher up than the food puccos, can be struck only at full
// power, and on each hit is knocked back, blinks and loses health until the
// last level-up takes over.
//
// Scene: an object named "enemy" with a SpriteRenderer and a 2D collider,
// standing somewhere off its walk-in point; link `am`.
#include "game/creatures/pucco.h"

namespace game {

class PuccoEnemy : public Pucco {
 public:
  bool appear = false;  // walking in; Run ends it
  engine::Vector3 appear_target{};

  void OnCreate() override;
  float GetZ() override;
  void Run() override;
  void OnFrame() override;
  void OnDamage() override;
  std::shared_ptr<engine::Sprite> GetWalkTexture() override;
  std::shared_ptr<engine::Sprite> GetStayTexture(int bo) override;
  void ChangeScale(SCALE scale, int rare, bool prev) override;
  void ChangePucco(STATE s, engine::Vector3 t) override;
  engine::Vector3 GetNextTarget() override;
  void Damage() override;

  // Shown at the level's form and sent walking toward `appear_target`.
  void Appear();
  // The rival never strikes back.
  void Attack() {}
  engine::Sequence Blink();
};

}  // namespace game
