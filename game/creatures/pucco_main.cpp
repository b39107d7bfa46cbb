#include "game/creatures/pucco_main.h"

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/flow/effects.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

using engine::Vector3;

constexpr float RUSH_SPEED = 20;
constexpr float REACHED = 1;
constexpr float DAMAGE_SPEED = 5;
constexpr Vector3 KNOCK_BACK{0.8f, 0.2f, 0};
// Where the eating pose stands against its meal.
constexpr float MEAL_SIDE = 0.7f;
constexpr Vector3 MEAL_LIFT{0, 0.6f, -0.5f};
constexpr float VANISH_SECONDS = 0.05f;
constexpr float SECOND_POSE_SECONDS = 0.15f;
constexpr float STRIKE_SECONDS = 1;
constexpr float MEAL_SECONDS = 1;

// Counts a running routine for as long as it lives, however it ends.
struct ScopedCount {
  int& count;
  explicit ScopedCount(int& c) : count(c) { ++count; }
  ~ScopedCount() { --count; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;
};

// Marks a strike's victim for as long as the strike lives, however it ends.
struct ScopedVictim {
  Pucco*& slot;
  Pucco* victim;
  ScopedVictim(Pucco*& s, Pucco* v) : slot(s), victim(v) { slot = victim; }
  ~ScopedVictim() {
    if (slot == victim) slot = nullptr;
  }
  ScopedVictim(const ScopedVictim&) = delete;
  ScopedVictim& operator=(const ScopedVictim&) = delete;
};

// The player's pucco's poses by state; STAY picks one of the two standing frames at the call.
const Pucco::PoseTable& MainPoses() {
  using SCALE = Pucco::SCALE;
  static const Pucco::PoseTable poses = {{
      {},  // NONE
      {nullptr, SCALE::STAY},
      {nullptr, SCALE::WALK},
      {nullptr, SCALE::ATTACK},
      {&Textures::pucco_damage, SCALE::DAMAGE},
      {nullptr, SCALE::MIX},
      {},  // DOWN
      {},  // LEVEL_UP
      {},  // MAX
  }};
  return poses;
}

}  // namespace

void PuccoMain::Run() {
  food_id = FOOD_ID_MAIN;
  level = Data::level;
  Pucco::Run();
  // The player never taps its own pucco.
  SetLayer(HIDDEN_LAYER);
  ShowLettering(Textures::pucco_se_none);
  UpdateMark();
}

void PuccoMain::OnFrame() {
  UpdateMark();
  // The final form of type 1 only stands, whatever target was drawn for it.
  if (Data::pucco_type == 1 && level == FINAL_LEVEL) {
    Show(Textures::pucco_stay_1);
    state = STATE::STAY;
    ChangeScale(SCALE::STAY, Data::rare, false);
    UpdateDepth();
    return;
  }
  Pucco::OnFrame();
}

void PuccoMain::OnStay() {
  Pucco::OnStay();
  ShowLettering(Textures::pucco_se_none);
}

void PuccoMain::OnMove() {
  Pucco::OnMove();
  ShowLettering(Textures::pucco_walk_se);
  SetLettering(scale_walk, pos_walk, rotate_walk);
}

void PuccoMain::ChangePucco(STATE s, Vector3 t) {
  if (s == STATE::STAY)
    Show(Textures::pucco_stay_2 && engine::Random::Range(0, 2) == 1 ? Textures::pucco_stay_2 : Textures::pucco_stay_1);
  ApplyPose(MainPoses(), s, t);
}

bool PuccoMain::Attack(Pucco* food) {
  if (!food || food->state == STATE::DAMAGE || food->state == STATE::DOWN) return false;
  if (state == STATE::MIX || state == STATE::LEVEL_UP || !CheckAttackFood(food)) return false;
  // A finger kept on the victim repeats its order; a second strike would knock the lying creature up again.
  if (food == victim_) return false;
  SetAttackFood(food);
  state = STATE::ATTACK;
  return true;
}

bool PuccoMain::Mix(Pucco* food) {
  if (!food || food->state == STATE::MIX || food->state == STATE::DAMAGE) return false;
  if (state == STATE::ATTACK || state == STATE::LEVEL_UP || QueryShown() || !CheckAttackFood(food)) return false;
  SetAttackFood(food);
  state = STATE::MIX;
  return true;
}

bool PuccoMain::QueryShown() const {
  const GameMain* g = am ? am->game_main : nullptr;
  return g && (g->SHOW_FIRST_QUERY || g->SHOW_LAST_QUERY);
}

bool PuccoMain::CheckAttackFood(Pucco* food) const {
  for (Pucco* queued : next_food) {
    if (!queued) break;
    if (queued == food) return false;
  }
  return true;
}

void PuccoMain::SetAttackFood(Pucco* food) {
  if ((!current_food && !next_food[0]) || current_food == food) {
    current_food = food;
    target = food->transform().position();
    return;
  }
  for (Pucco*& slot : next_food) {
    if (!slot) {
      slot = food;
      return;
    }
  }
}

void PuccoMain::SetNextAttackFood() {
  current_food = next_food[0];
  std::size_t i = 0;
  for (; i + 1 < next_food.size() && next_food[i + 1]; ++i) next_food[i] = next_food[i + 1];
  next_food[i] = nullptr;
  if (current_food) target = current_food->transform().position();
}

void PuccoMain::OnAttack() {
  StepToTarget(engine::Time::frame_time * RUSH_SPEED);
  if (Vector3::Distance(Position(), target) < REACHED) {
    if (current_food && !current_food->running) {
      // An order whose creature left the field has nothing left to strike.
      SetNextAttackFood();
      if (!current_food && strikes_ == 0) StartSequence(ChangeTarget(true));
      return;
    }
    // While the last strike's pose still shows, the next waits for that strike's second to end.
    bool pose_busy = strikes_ > 0 && (Shows(Textures::pucco_attack_1) || Shows(Textures::pucco_attack_2));
    if (current_food && current_food->state != STATE::DAMAGE && !pose_busy) StartSequence(DoDamage());
    return;
  }
  Show(GetWalkTexture());
  ShowLettering(Textures::pucco_walk_se);
  SetLettering(scale_walk, pos_walk, rotate_walk);
  ChangeScale(SCALE::WALK, Data::rare, false);
  ChangeDir(target);
}

void PuccoMain::OnMix() {
  StepToTarget(engine::Time::frame_time * RUSH_SPEED);
  if (Vector3::Distance(Position(), target) < REACHED && current_food && current_food->state != STATE::MIX)
    StartSequence(DoMix(current_food));
}

engine::Sequence PuccoMain::DoDamage() {
  // The strike takes its victim at once; only then does the queue move on.
  Pucco* f = current_food;
  ScopedVictim taken(victim_, f);
  SetNextAttackFood();
  ScopedCount under_way(strikes_);
  if (Data::pucco_type == 0 && level == ENEMY_LEVEL) {
    Show(Textures::pucco_attack_1);
    Enable(false);
    co_await engine::WaitSeconds(VANISH_SECONDS);
    Enable(true);
  }
  if (Textures::pucco_attack_1) {
    Show(Textures::pucco_attack_1);
    ChangeScale(SCALE::ATTACK, Data::rare, false);
    ShowLettering(Textures::pucco_attack_1_se);
    SetLettering(scale_attack_1, pos_attack_1, rotate_attack_1);
  }
  if (Textures::pucco_attack_2 && state == STATE::ATTACK) {
    co_await engine::WaitSeconds(SECOND_POSE_SECONDS);
    // The first pose is still shown, so its table scale applies.
    ChangeScale(SCALE::ATTACK, Data::rare, false);
    Show(Textures::pucco_attack_2);
    ShowLettering(Textures::pucco_attack_2_se);
    SetLettering(scale_attack_2, pos_attack_2, rotate_attack_2);
    ChangeDir(target);
  }
  PlayAttack();
  if (f) f->Damage();
  co_await engine::WaitSeconds(STRIKE_SECONDS);
  // The rival's last hit began the last level-up meanwhile: that sequence hands the pucco back,
  // and the strike's word ends here as the hand-back would have ended it.
  if (state == STATE::LEVEL_UP) ShowLettering(Textures::pucco_se_none);
  else if (!current_food) StartSequence(ChangeTarget(true));
}

engine::Sequence PuccoMain::DoMix(Pucco* food) {
  if (food->state != STATE::DOWN) {
    // It got up before we arrived: go on with the next order or wander again.
    Utils::Log("PUCCO: FOOD not DOWN");
    SetNextAttackFood();
    if (!current_food) {
      Utils::Log("PUCCO: current_food = null");
      if (state != STATE::LEVEL_UP) StartSequence(ChangeTarget(true));
    }
    co_await engine::NextFrame();
    co_return;
  }
  if (Shows(Textures::pucco_mix)) co_return;
  Show(Textures::pucco_mix);
  ShowLettering(Textures::pucco_mix_se);
  SetLettering(scale_mix, pos_mix, rotate_mix);
  food->Stop();
  food->state = STATE::MIX;
  ChangeScale(SCALE::MIX, Data::rare, false);
  Vector3 meal = food->transform().position();
  SetPosition(meal + Vector3{food->transform().local_scale.x < 0 ? -MEAL_SIDE : MEAL_SIDE, 0, 0});
  ChangeDir(meal);
  SetPosition(Position() + MEAL_LIFT);
  PlayMix();
  bool levelup = false;
  if (level == ENEMY_LEVEL) {
    const int before = Data::power;
    Data::PowerUp();
    am->ShowVideoReward();
    MovePowerGauge(Data::power);
    SendPoints(meal, Data::power - before, true);
  } else {
    levelup = am->UpdateExp(false);
    SendPoints(meal, Data::PUCCO_EXP, false);
  }
  co_await engine::WaitSeconds(MEAL_SECONDS);

  Show(Textures::pucco_walk_1);
  ShowLettering(Textures::pucco_se_none);
  // After a rise the level-up shows the old form, so its scale stays.
  ChangeScale(SCALE::WALK, Data::rare, levelup);
  SetNextAttackFood();
  if (!current_food && state != STATE::LEVEL_UP) StartSequence(ChangeTarget(true));
  am->Charge(food->food_id, PuccoManager::CHARGE_MAX);
}

Effects* PuccoMain::TheEffects() const { return am && am->game_main ? am->game_main->effects : nullptr; }

void PuccoMain::SendPoints(Vector3 meal, int points, bool power) {
  if (Effects* e = TheEffects()) e->SendPoints(meal, points, power);
}

void PuccoMain::MovePowerGauge(int value) {
  if (GuiResources::power_gauge) GuiResources::power_gauge->SetNextValue(static_cast<float>(value), false);
}

void PuccoMain::Damage() {
  if (state == STATE::DAMAGE) return;
  state = STATE::DAMAGE;
  ChangePucco(STATE::DAMAGE, Position());
  target = KnockBackTarget(KNOCK_BACK);
}

void PuccoMain::OnDamage() {
  SetPosition(Vector3::MoveTowards(Position(), target, engine::Time::frame_time * DAMAGE_SPEED * 0.5f));
  if (SamePoint(Position(), target)) StartSequence(ChangeTarget(true));
}

void PuccoMain::SetLettering(const FormTable& scale, const FormTable& pos, const FormTable& rotate) {
  if (!se) return;
  auto k = static_cast<std::size_t>(Textures::GetSeIndex(level));
  if (k >= FORM_COUNT) return;
  engine::Transform& t = se->transform();
  t.local_scale = scale[k];
  t.local_position = pos[k];
  t.local_euler = rotate[k];
}

void PuccoMain::ShowLettering(const std::shared_ptr<engine::Sprite>& sprite) {
  if (pucco_se) pucco_se->sprite = sprite;
}

void PuccoMain::PlayAttack() {
  if (am && am->game_main) am->game_main->PlayAttack();
}

void PuccoMain::PlayMix() {
  if (am && am->game_main) am->game_main->PlayMix();
}

}  // namespace game
