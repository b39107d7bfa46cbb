#pragma once
// A creature on the field: the state machine every pucco shares (food puccos,
// the player's pucco and the rival), idle wandering, walk frames, depth from
// height, facing by mirroring, the per-form scales and the knock-back and fall.
//
// Scene: the object carries a SpriteRenderer (itself or on a child named
// "sprite"); food puccos and the rival also carry a 2D collider for the pick.
// Link `am`; give food puccos their `level`.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PuccoManager;

class Pucco : public engine::Component {
 public:
  enum class STATE : int { NONE = 0, STAY = 1, MOVE = 2, ATTACK = 3, DAMAGE = 4, MIX = 5, DOWN = 6, LEVEL_UP = 7, MAX = 8 };
  // The kind of pose whose table scale is applied.
  enum class SCALE : int { STAY = 0, WALK = 1, ATTACK = 2, DAMAGE = 3, MIX = 4, DOWN = 5, MAX = 6 };

  // What a creature shows and which scale kind it takes in one state; a null sprite slot keeps the sprite.
  struct Pose {
    std::shared_ptr<engine::Sprite>* sprite = nullptr;
    std::optional<SCALE> scale;
  };
  using PoseTable = std::array<Pose, 9>;

  static constexpr int MIN_TIME = 3;  // standing pause, seconds, included
  static constexpr int MAX_TIME = 5;  // excluded
  static constexpr int FOOD_ID_MAIN = -1;
  static constexpr int FOOD_ID_ENEMY = 999;
  // Pick layers: only the first is seen by the pointer pick.
  static constexpr int TAP_LAYER = 0;
  static constexpr int HIDDEN_LAYER = 2;
  // Walking speed value by [creature type][level]; v moves v * 0.5 units a second.
  static constexpr std::array<std::array<int, 8>, 2> WALK_SPEED = {{{1, 2, 4, 3, 2, 3, 5, 2}, {1, 2, 2, 2, 2, 3, 2, 2}}};
  static constexpr std::array<int, 4> WALK_RARE_SPEED = {3, 2, 8, 2};

  PuccoManager* am = nullptr;  // scene link: the herd manager
  int level = 0;               // scene value for food puccos
  STATE state = STATE::NONE;
  engine::Vector3 target{};
  SCALE scale_type = SCALE::STAY;
  int walk_count = 0;
  int stay_count = 0;
  bool running = false;
  int food_id = 0;
  engine::SpriteRenderer* sr = nullptr;

  void OnCreate() override;
  virtual float GetZ();
  virtual void Run();
  void OnFrame() override;
  virtual void OnStay();
  virtual void OnMove();
  virtual void OnDamage();
  virtual void OnDown() {}
  virtual void OnAttack() {}
  virtual void OnMix() {}
  virtual std::shared_ptr<engine::Sprite> GetWalkTexture();
  virtual std::shared_ptr<engine::Sprite> GetStayTexture(int bo);
  virtual void ChangeScale(SCALE scale, int rare, bool prev);
  virtual void ChangePucco(STATE s, engine::Vector3 t);
  virtual engine::Vector3 GetNextTarget();
  virtual void Damage();

  void Stop();
  void Enable(bool enable);
  void ChangeDir(engine::Vector3 t);
  // Stand (3 or 4 s unless forced), then walk to a new random point.
  engine::Sequence ChangeTarget(bool force);

  static std::string_view StateName(STATE s);
  // Squared distance below 1e-10: the creatures' rule for "the same point".
  static bool SamePoint(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

 protected:
  // The pose's sprite and scale, then the facing toward t.
  void ApplyPose(const PoseTable& poses, STATE s, engine::Vector3 t);
  bool IsMain() const { return food_id == FOOD_ID_MAIN; }
  engine::Vector3 Position() const;
  void SetPosition(engine::Vector3 p);
  // The depth of the current height.
  void UpdateDepth();
  // Moves toward `target` by at most `max_delta`, then puts both on the depth of the new height.
  void StepToTarget(float max_delta);
  void Show(const std::shared_ptr<engine::Sprite>& sprite);
  bool Shows(const std::shared_ptr<engine::Sprite>& sprite) const;
  // The attack scales fit only the attack poses; asked only when one would apply.
  bool ShowsAttackPose() const;
  void SetLayer(int layer);
  // Where a hit sends a creature: `knock` away from the player's pucco and upwards.
  engine::Vector3 KnockBackTarget(engine::Vector3 knock) const;

 private:
  // The landing's squash, stepped each frame from the fall; gone once it settles or the pucco rises.
  void Squash();
  float landed_ = -1;  // game seconds since it landed, negative when not squashing
};

}  // namespace game
