#include "game/creatures/pucco_enemy.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/state/data.h"

namespace game {

namespace {

using engine::Vector3;
using STATE = Pucco::STATE;
using SCALE = Pucco::SCALE;
using LevelScales = PuccoManager::LevelScales;

// The walk-in ends 6 units above the herd manager, over the top of the field.
constexpr Vector3 APPEAR_OFFSET{0, 6, 0};
constexpr float APPEAR_SPEED = 20 * 0.5f;
// It roams higher up than the food puccos do.
constexpr float ROAM_LIFT = 2;
constexpr Vector3 KNOCK_BACK{1.2f, 0.7f, 0};
constexpr float DAMAGE_SPEED = 1;
constexpr float RECOVERED = 1;
// Its depth is flatter than a food pucco's, more so in front of line 0's smaller forms.
constexpr float DEPTH_LINE_1 = 0.85f;
constexpr float DEPTH_LINE_0 = 0.6f;
// The first walk frame shows once in every 18 requests.
constexpr int WALK_CYCLE = 18;

constexpr float BLINK_SECONDS = 0.1f;
constexpr std::array<float, 4> BLINK_ALPHA = {0.5f, 1, 0.5f, 1};

// The rival is the other line's form, so it takes that line's tables: by scale kind,
// the tables when the player is on line 0 and when it is on line 1.
struct RivalScales {
  LevelScales PuccoManager::*player_line_0;
  LevelScales PuccoManager::*player_line_1;
};
constexpr std::array<RivalScales, 4> RIVAL_SCALES = {{
    {&PuccoManager::scale_stay_2, &PuccoManager::scale_stay},        // STAY
    {&PuccoManager::scale_walk_2, &PuccoManager::scale_walk},        // WALK
    {&PuccoManager::scale_attack_2, &PuccoManager::scale_attack},    // ATTACK
    {&PuccoManager::scale_damage_2, &PuccoManager::scale_damage},    // DAMAGE
}};

bool FullPower() { return Data::power >= Data::POWER_MAX; }

void MoveGauge(GuiResources::Slot<GuiUtilsGauge>& gauge, int value) {
  if (gauge) gauge->SetNextValue(static_cast<float>(value), false);
}

}  // namespace

// Placed as soon as it exists: the controller's scene start may set a resumed fight up
// before the rival's own scene start would run.
void PuccoEnemy::OnCreate() {
  Pucco::OnCreate();
  appear_target = am->transform().position() + APPEAR_OFFSET;
  food_id = FOOD_ID_ENEMY;
}

void PuccoEnemy::Appear() {
  Enable(true);
  level = Data::level;
  SetLayer(TAP_LAYER);
  Show(Textures::pucco_enemy_stay_1);
  ChangeScale(SCALE::STAY, 0, false);
  UpdateDepth();
  target = appear_target;
  appear = true;
}

void PuccoEnemy::OnFrame() {
  if (appear) {
    StepToTarget(APPEAR_SPEED * engine::Time::frame_time);
    if (SamePoint(Position(), target)) Run();
  } else if (Data::enemy_hp > 0) {
    Pucco::OnFrame();
  }
  // Last in the frame, over every other layer change: only full power makes it a target.
  SetLayer(FullPower() ? TAP_LAYER : HIDDEN_LAYER);
}

void PuccoEnemy::Run() {
  if (Data::enemy_enable != Data::YES) return;
  appear = false;
  SetPosition(appear_target);
  Pucco::Run();
  SetLayer(TAP_LAYER);
  Utils::Log("RUN");
  // Beaten before the game was closed: straight on to the last level-up.
  if (Data::enemy_hp == 0) {
    state = STATE::NONE;
    Enable(false);
    SetLayer(HIDDEN_LAYER);
    am->LastLevelUp();
  }
}

float PuccoEnemy::GetZ() {
  Vector3 m = am->transform().position();
  return (Position().y - m.y) * (Data::pucco_type == 1 ? DEPTH_LINE_1 : DEPTH_LINE_0) + m.z;
}

Vector3 PuccoEnemy::GetNextTarget() { return Pucco::GetNextTarget() + Vector3{0, ROAM_LIFT, 0}; }

std::shared_ptr<engine::Sprite> PuccoEnemy::GetStayTexture(int /*bo*/) {
  ++stay_count;
  return Textures::pucco_enemy_stay_1;
}

std::shared_ptr<engine::Sprite> PuccoEnemy::GetWalkTexture() {
  ++walk_count;
  return walk_count % WALK_CYCLE == 0 ? Textures::pucco_enemy_walk_1 : Textures::pucco_enemy_walk_2;
}

void PuccoEnemy::ChangePucco(STATE s, Vector3 t) {
  if (s == STATE::STAY) {
    Show(Textures::pucco_enemy_stay_1);
    ChangeScale(SCALE::STAY, Data::rare, false);
  } else if (s == STATE::DAMAGE) {
    Show(Textures::pucco_enemy_damage);
    ChangeScale(SCALE::DAMAGE, Data::rare, false);
  } else if (s == STATE::MOVE) {
    ChangeScale(SCALE::WALK, Data::rare, false);  // the frame comes from OnMove
  }
  ChangeDir(t);
}

void PuccoEnemy::ChangeScale(SCALE scale, int /*rare*/, bool /*prev*/) {
  engine::Transform& tr = transform();
  const float sx = tr.local_scale.x;
  auto k = static_cast<std::size_t>(scale);
  if (k < RIVAL_SCALES.size()) {
    const RivalScales& t = RIVAL_SCALES[k];
    tr.local_scale = (am->*(Data::pucco_type == 1 ? t.player_line_1 : t.player_line_0))[static_cast<std::size_t>(level)];
  }
  scale_type = scale;
  if (sx < 0) tr.local_scale.x = -tr.local_scale.x;
}

void PuccoEnemy::Damage() {
  // Still reeling from the last hit, or struck again by an order that outlived the power it was
  // given with (a finger kept on the rival repeats it): a hit is paid for with full power.
  if (state == STATE::DAMAGE || !FullPower()) return;
  state = STATE::DAMAGE;
  target = KnockBackTarget(KNOCK_BACK);
  Show(Textures::pucco_enemy_damage);
  if (am->game_main) am->game_main->PlayAttack();
  ChangeDir(target);
  StartSequence(Blink());
  Data::EnemyDamage();
  MoveGauge(GuiResources::enemy_gauge, Data::enemy_hp);
  MoveGauge(GuiResources::power_gauge, Data::power);
  if (Data::enemy_hp == 0) {
    state = STATE::NONE;
    SetLayer(HIDDEN_LAYER);
    am->LastLevelUp();
  }
}

void PuccoEnemy::OnDamage() {
  SetPosition(Vector3::MoveTowards(Position(), target, engine::Time::frame_time * DAMAGE_SPEED));
  if (Vector3::Distance(Position(), target) < RECOVERED && state != STATE::NONE) StartSequence(ChangeTarget(true));
}

engine::Sequence PuccoEnemy::Blink() {
  for (float a : BLINK_ALPHA) {
    if (sr) sr->color = {1, 1, 1, a};
    co_await engine::WaitSeconds(BLINK_SECONDS);
  }
}

}  // namespace game
