#pragma once
// The player's pucco: wanders like every creature, takes attack and mix orders
// from the herd manager (queued while one runs), strikes and eats, plays its
// level-ups, and shows a comic lettering sprite beside itself for the current action.
//
// Scene: link `am` (from Pucco), `back`, `another`, `enemy`, `se` (the lettering
// object, a child of this object so it moves with it), `pucco_se` (the
// SpriteRenderer on `se`), and `mark` and `glow` (renderers on children, the
// level-0 mark and the glow of the level-ups' dark). Fill the twelve lettering tables, each 20 entries by
// form index (Textures::GetSeIndex).
#include <array>

#include "engine/core/math.h"
#include "game/creatures/pucco.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Effects;
class GameMain;
class PuccoAnother;
class PuccoEnemy;

class PuccoMain : public Pucco {
 public:
  static constexpr int QUEUE_MAX = 10;
  static constexpr int FORM_COUNT = 20;
  using FormTable = std::array<engine::Vector3, FORM_COUNT>;

  bool main = false;  // scene value
  Pucco* current_food = nullptr;
  // Further orders, filled from index 0 without gaps, null after the last.
  std::array<Pucco*, QUEUE_MAX> next_food{};
  engine::SpriteRenderer* back = nullptr;
  PuccoAnother* another = nullptr;
  PuccoEnemy* enemy = nullptr;
  engine::GameObject* se = nullptr;
  FormTable scale_walk{}, pos_walk{}, rotate_walk{};
  FormTable scale_attack_1{}, pos_attack_1{}, rotate_attack_1{};
  FormTable scale_attack_2{}, pos_attack_2{}, rotate_attack_2{};
  FormTable scale_mix{}, pos_mix{}, rotate_mix{};
  engine::Vector3 scale_damage{}, pos_damage{}, rotate_damage{};  // scene values
  engine::SpriteRenderer* pucco_se = nullptr;
  engine::SpriteRenderer* mark = nullptr;
  engine::SpriteRenderer* glow = nullptr;

  void Run() override;
  void OnFrame() override;
  void OnStay() override;
  void OnMove() override;
  void OnDamage() override;
  void OnAttack() override;
  void OnMix() override;
  void ChangePucco(STATE s, engine::Vector3 t) override;
  void Damage() override;

  bool Attack(Pucco* food);
  bool Mix(Pucco* food);
  bool CheckAttackFood(Pucco* food) const;
  void SetAttackFood(Pucco* food);
  void SetNextAttackFood();
  engine::Sequence DoDamage();
  engine::Sequence DoMix(Pucco* food);
  // The staged transformation, once Data::UpdateExp has raised the level; the herd manager runs it.
  engine::Sequence LevelUp();
  // After the rival's defeat: the field goes dark, the final form appears, and the line's last ending follows.
  engine::Sequence LastLevelUp();
  // Widens `camera` by what the level-ups on the way to `to_level` of the current line widen it:
  // a start shows the view as play left it.
  static void WidenView(engine::Camera& camera, int to_level);

 private:
  // Lettering object's local scale, position and rotation from one action's tables.
  void SetLettering(const FormTable& scale, const FormTable& pos, const FormTable& rotate);
  void ShowLettering(const std::shared_ptr<engine::Sprite>& sprite);
  void PlayAttack();
  void PlayMix();
  bool QueryShown() const;
  int strikes_ = 0;  // strikes from taking their victim to the end of their last second
  Pucco* victim_ = nullptr;  // taken by a strike that has not knocked it down yet
  // The power gauge runs toward `value` once the rival's gauges are up.
  void MovePowerGauge(int value);
  // The main controller's decorations, when the scene has them.
  Effects* TheEffects() const;
  // The meal's points fly from it to their gauge.
  void SendPoints(engine::Vector3 meal, int points, bool power);

  // The level-up's poses; each puts the creature back in LEVEL_UP.
  void HideForm();
  void ShowOldForm(const std::shared_ptr<engine::Sprite>& walk);
  void ShowTransForm(engine::Vector3 scale);
  void TintField(float t);
  // The field's light; below full, this creature's layer keeps a light of its own and it glows.
  void LightField(float t);
  void ShowGlow(bool shown);
  // At level 0 the player's pucco wears the food puccos' pictures: its mark tells it apart.
  void UpdateMark();
  // The last step: hand the creature back, restart the gauge, and let level 6 or 7 decide the story.
  void FinishLevelUp();
  void BranchAtEnemyLevel(GameMain& game_main);
  // The energy gauge is built afresh for the new level and runs up to the experience carried over.
  void RestartEnergyGauge();
};

}  // namespace game
