#pragma once
// The food herd: ten food slots on real-time recharge timers kept in the
// preference store, tap orders for the player's pucco, experience and the
// rewarded-video restore. Its world position is the field's depth reference.
//
// Scene: link `game_main`, `pucco`, `foods` (ten objects named "pucco", children
// of this object, in slot order), `enemy` and the three area markers; fill every
// scale table and `scale_down`.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameMain;
class Pucco;
class PuccoMain;
class PuccoEnemy;

class PuccoManager : public engine::Component {
 public:
  static constexpr int FOOD_MAX = 10;
  static constexpr int CHARGE_MAX = 600000000;  // ticks, 60 s
  static constexpr int CHARGE_SUB = 600000000;  // exclusive bound of the random extra
  static constexpr int RESTORE_MAX = 1000;      // frames from the hit until a lying food pucco gets up
  static constexpr int LEVELS = 8;
  static constexpr int RARE_FORMS = 4;

  enum class FOOD_STATE : int { NONE = 0, CHARGE = 1, ENABLE = 2, DOWN = 3 };

  using LevelScales = std::array<engine::Vector3, LEVELS>;
  using RareScales = std::array<engine::Vector3, RARE_FORMS>;

  GameMain* game_main = nullptr;
  PuccoMain* pucco = nullptr;
  // Type 0 and every food pucco, by level.
  LevelScales scale_stay{}, scale_walk{}, scale_attack{}, scale_mix{};
  engine::Vector3 scale_down{};
  LevelScales scale_damage{};
  // The player's pucco of type 1, by level.
  LevelScales scale_stay_2{}, scale_walk_2{}, scale_attack_2{}, scale_mix_2{};
  engine::Vector3 scale_down_2{};  // scene value
  LevelScales scale_damage_2{};
  RareScales scale_rare_stay{}, scale_rare_walk{}, scale_rare_attack{}, scale_rare_mix{};
  std::array<FOOD_STATE, FOOD_MAX> food_state{};
  std::array<int64_t, FOOD_MAX> food_time{};   // ticks when the recharge began; 0 = never stored
  std::array<int64_t, FOOD_MAX> food_limit{};  // recharge length, ticks
  std::array<Pucco*, FOOD_MAX> foods{};
  std::array<int, FOOD_MAX> down_count{};
  bool running = false;
  engine::Transform* area_top_l = nullptr;  // left and top edge of the walking area
  engine::Transform* area_top_r = nullptr;  // right edge
  engine::Transform* area_bottom = nullptr; // bottom edge
  PuccoEnemy* enemy = nullptr;
  bool check_reward = false;

  void Run();
  void OnFrame() override;
  void Charge(int index, int charge_max);
  void Down(int index);
  bool TouchFoodPucco(engine::GameObject* food);
  bool UpdateExp(bool force);
  bool ShowVideoReward();
  bool ChkVideoReward() const;
  void RestorePucco();
  void LastLevelUp();
  // The rise itself, without the defeat's bookkeeping: also what a start does when it finds the
  // defeat saved and the rise to the last level not yet.
  void RiseToLastLevel();
  void FoodPuccoEnable(bool enable);
  void PuccoStop();
  Pucco* GetDownPucco() const;

  static std::string_view FoodStateName(FOOD_STATE s);

 private:
  void StoreTimer(int index);
  // A recharge that begins later than `now` was stamped before the clock went back (set by
  // hand, daylight saving, a flight west): it begins again now, keeping its length, and is
  // stored. True when one did.
  bool RestartFutureCharges(int64_t now);
  // Slot numbers come from the creatures; one outside the herd is logged and ignored.
  bool ValidSlot(int index) const;
  // The energy gauge and its number run toward `value`.
  void MoveEnergyGauge(int value);
  // A tap on the rival orders the strike only at full power, while it stands and still has health.
  void TouchEnemy(engine::GameObject* food);
};

}  // namespace game
