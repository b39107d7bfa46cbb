#include "game/creatures/pucco.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

using engine::Vector3;
using STATE = Pucco::STATE;
using SCALE = Pucco::SCALE;

constexpr float ARRIVED = 0.5f;
constexpr float FALLEN = 1.0f;
constexpr float FALL_STEP = 0.5f;
constexpr float DAMAGE_SPEED = 2;
constexpr Vector3 KNOCK_BACK{1.2f, 0.7f, 0};
constexpr float WANDER_REACH = 4;
// A knocked-down pucco lands flat and wide, bounces once the other way and settles:
// the picture only, so its pick stays the lying pose's.
constexpr float SQUASH_SECONDS = 0.3f;
constexpr float SQUASH_DEPTH = 0.3f;
constexpr float SQUASH_BOUNCES = 1.5f;

// Depth factors of the player's pucco by [type][Data.level]; the second factor
// is applied as a separate multiplication so the figures match the art's tuning.
constexpr std::array<std::array<float, 8>, 2> DEPTH_FIRST = {
    {{0.95f, 1, 0.95f, 0.9f, 0.9f, 0.9f, 0.85f, 0.9f}, {1, 1, 0.95f, 0.95f, 0.9f, 0.75f, 0.6f, 0.9f}}};
constexpr std::array<std::array<float, 8>, 2> DEPTH_SECOND = {
    {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0.9f, 0.75f, 0.6f, 1.1f}}};
constexpr float DEPTH_RARE = 0.98f;

// Frames per walk step by the creature's level, for each type of the player.
constexpr std::array<std::array<int, 8>, 2> WALK_STEP = {{{5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 7, 9, 5, 9, 5}}};

constexpr std::array<std::string_view, 9> STATE_NAMES = {"NONE", "STAY",   "MOVE",     "ATTACK", "DAMAGE",
                                                         "MIX",  "DOWN", "LEVEL_UP", "MAX"};

// The food puccos' poses by state.
const Pucco::PoseTable& FoodPoses() {
  static const Pucco::PoseTable poses = {{
      {},                                          // NONE
      {&Textures::pucco_food_stay_1, SCALE::STAY},
      {nullptr, SCALE::WALK},
      {nullptr, SCALE::ATTACK},
      {&Textures::pucco_food_damage, SCALE::DAMAGE},
      {nullptr, SCALE::MIX},
      {&Textures::pucco_food_down, SCALE::DOWN},
      {},  // LEVEL_UP
      {},  // MAX
  }};
  return poses;
}

// The three tables a scale kind chooses from: rare form, the player of type 1, everyone else.
struct ScaleTables {
  PuccoManager::RareScales PuccoManager::*rare;
  PuccoManager::LevelScales PuccoManager::*type_2;
  PuccoManager::LevelScales PuccoManager::*normal;
};
constexpr std::array<std::optional<ScaleTables>, 6> SCALE_TABLES = {{
    ScaleTables{&PuccoManager::scale_rare_stay, &PuccoManager::scale_stay_2, &PuccoManager::scale_stay},
    ScaleTables{&PuccoManager::scale_rare_walk, &PuccoManager::scale_walk_2, &PuccoManager::scale_walk},
    ScaleTables{&PuccoManager::scale_rare_attack, &PuccoManager::scale_attack_2, &PuccoManager::scale_attack},
    ScaleTables{nullptr, &PuccoManager::scale_damage_2, &PuccoManager::scale_damage},
    ScaleTables{&PuccoManager::scale_rare_mix, &PuccoManager::scale_mix_2, &PuccoManager::scale_mix},
    std::nullopt,  // DOWN has its own single scale
}};

bool Busy(STATE s) {
  return s == STATE::DOWN || s == STATE::ATTACK || s == STATE::LEVEL_UP || s == STATE::DAMAGE || s == STATE::MIX;
}

}  // namespace

std::string_view Pucco::StateName(STATE s) {
  auto i = static_cast<std::size_t>(s);
  return i < STATE_NAMES.size() ? STATE_NAMES[i] : "?";
}

Vector3 Pucco::Position() const { return transform().position(); }
void Pucco::SetPosition(Vector3 p) { transform().SetPosition(p); }
void Pucco::SetLayer(int layer) { game_object().layer = layer; }

void Pucco::Show(const std::shared_ptr<engine::Sprite>& sprite) {
  if (sr) sr->sprite = sprite;
}

bool Pucco::Shows(const std::shared_ptr<engine::Sprite>& sprite) const {
  return sprite && sr && sr->sprite == sprite;
}

bool Pucco::ShowsAttackPose() const {
  return sr && sr->sprite && sr->sprite->name.find("attack") != std::string::npos;
}

void Pucco::OnCreate() {
  sr = game_object().GetComponent<engine::SpriteRenderer>();
  for (engine::Transform* child : transform().children())
    if (child->game_object().name == "sprite") sr = child->game_object().GetComponent<engine::SpriteRenderer>();
  Stop();
}

void Pucco::Stop() {
  running = false;
  Enable(false);
  SetLayer(HIDDEN_LAYER);
  state = STATE::NONE;
}

void Pucco::Enable(bool enable) {
  if (sr) sr->enabled = enable;
}

void Pucco::UpdateDepth() {
  Vector3 p = Position();
  p.z = GetZ();
  SetPosition(p);
}

void Pucco::Run() {
  UpdateDepth();
  running = true;
  Enable(true);
  SetLayer(TAP_LAYER);
  StartSequence(ChangeTarget(true));
}

void Pucco::OnFrame() {
  Squash();
  if (!running) return;
  // Through the virtual slots, so the player's pucco and the rival act their own way.
  static constexpr std::array<void (Pucco::*)(), 9> HANDLERS = {
      nullptr, &Pucco::OnStay, &Pucco::OnMove, &Pucco::OnAttack, &Pucco::OnDamage,
      &Pucco::OnMix, &Pucco::OnDown, nullptr, nullptr};
  auto i = static_cast<std::size_t>(state);
  if (i < HANDLERS.size() && HANDLERS[i]) (this->*HANDLERS[i])();
}

engine::Sequence Pucco::ChangeTarget(bool force) {
  state = STATE::STAY;
  if (running) {
    ChangePucco(state, Position());
    if (!force) co_await engine::WaitSeconds(static_cast<float>(engine::Random::Range(MIN_TIME, MAX_TIME)));
  }
  // Another order or a hit may have come during the pause; then this walk is off.
  if (!running || Busy(state)) co_return;
  target = GetNextTarget();
  state = STATE::MOVE;
  ChangePucco(STATE::MOVE, target);
}

Vector3 Pucco::GetNextTarget() {
  Vector3 p = Position();
  Vector3 l = am->area_top_l->position();
  Vector3 r = am->area_top_r->position();
  Vector3 b = am->area_bottom->position();
  float x = engine::Random::Range(std::max(l.x, p.x - WANDER_REACH), std::min(r.x, p.x + WANDER_REACH));
  float y = engine::Random::Range(std::max(b.y, p.y - WANDER_REACH), std::min(l.y, p.y + WANDER_REACH));
  return {x, y, p.z};
}

void Pucco::OnStay() {
  UpdateDepth();
  if (level == 5 || level == 7) Show(GetStayTexture(3));
  else if (level == 6) Show(GetStayTexture(1));
}

std::shared_ptr<engine::Sprite> Pucco::GetStayTexture(int /*bo*/) {
  ++stay_count;
  return Textures::pucco_stay_1;
}

std::shared_ptr<engine::Sprite> Pucco::GetWalkTexture() {
  ++walk_count;
  int d = WALK_STEP[Data::pucco_type][level];
  bool second = (walk_count / d) % 2 == 1;
  if (IsMain()) return second ? Textures::pucco_walk_2 : Textures::pucco_walk_1;
  return second ? Textures::pucco_food_walk_2 : Textures::pucco_food_walk_1;
}

void Pucco::StepToTarget(float max_delta) {
  SetPosition(Vector3::MoveTowards(Position(), target, max_delta));
  // Depth comes from the new height; the target shares it so arrival is measured on the field.
  UpdateDepth();
  target.z = Position().z;
}

void Pucco::OnMove() {
  Show(GetWalkTexture());
  int v = 0;
  if (food_id == FOOD_ID_ENEMY) v = WALK_SPEED[OtherType(Data::pucco_type)][level];
  else if (Data::rare == 1 && IsMain()) v = WALK_RARE_SPEED[Data::rare_level];
  else v = WALK_SPEED[Data::pucco_type][level];
  StepToTarget(static_cast<float>(v) * engine::Time::frame_time * 0.5f);
  if (Vector3::Distance(Position(), target) < ARRIVED) StartSequence(ChangeTarget(false));
}

float Pucco::GetZ() {
  Vector3 m = am->transform().position();
  float dy = Position().y - m.y;
  if (!IsMain()) return dy + m.z;
  if (Data::rare == 1) return dy * DEPTH_RARE + m.z;
  return dy * DEPTH_FIRST[Data::pucco_type][Data::level] * DEPTH_SECOND[Data::pucco_type][Data::level] + m.z;
}

void Pucco::ChangeDir(Vector3 t) {
  float x = Position().x;
  float& sx = transform().local_scale.x;
  if ((t.x > x && sx > 0) || (t.x < x && sx < 0)) sx = -sx;
}

void Pucco::ChangePucco(STATE s, Vector3 t) { ApplyPose(FoodPoses(), s, t); }

void Pucco::ApplyPose(const PoseTable& poses, STATE s, Vector3 t) {
  auto i = static_cast<std::size_t>(s);
  if (i < poses.size()) {
    if (poses[i].sprite) Show(*poses[i].sprite);
    if (poses[i].scale) ChangeScale(*poses[i].scale, Data::rare, false);
  }
  ChangeDir(t);
}

void Pucco::ChangeScale(SCALE scale, int rare, bool prev) {
  bool r = prev ? Data::prev_rare == 1 : IsMain() && rare == 1;
  int i = r ? Data::rare_level : (prev ? Data::prev_level : level);
  engine::Transform& tr = transform();
  float sx = tr.local_scale.x;
  auto k = static_cast<std::size_t>(scale);
  if (scale == SCALE::DOWN) {
    tr.local_scale = am->scale_down;
    SetPosition(Position() - Vector3{0, FALL_STEP, 0});
  } else if (k < SCALE_TABLES.size() && SCALE_TABLES[k] && (scale != SCALE::ATTACK || ShowsAttackPose())) {
    const ScaleTables& t = *SCALE_TABLES[k];
    if (r && t.rare) tr.local_scale = (am->*t.rare)[i];
    else if (IsMain() && Data::pucco_type != 0) tr.local_scale = (am->*t.type_2)[i];
    else tr.local_scale = (am->*t.normal)[i];
  }
  scale_type = scale;
  if (sx < 0) tr.local_scale.x = -tr.local_scale.x;
}

void Pucco::Damage() {
  state = STATE::DAMAGE;
  ChangePucco(STATE::DAMAGE, Position());
  // Hit after hit would carry a food pucco off the screen: it flies no further than the field's edges.
  target = InsideField(KnockBackTarget(KNOCK_BACK), 0);
  ChangeDir(target);
  am->Down(food_id);
}

Vector3 Pucco::KnockBackTarget(Vector3 knock) const {
  Vector3 p = Position();
  bool main_right = am->pucco && am->pucco->transform().position().x > p.x;
  return p + Vector3{main_right ? -knock.x : knock.x, knock.y, 0};
}

void Pucco::OnDamage() {
  Vector3 p = Vector3::MoveTowards(Position(), target, engine::Time::frame_time * DAMAGE_SPEED * 0.5f);
  SetPosition(p);
  bool arrived = Vector3::Distance(p, target) < FALLEN || SamePoint(p, target);
  if (!arrived || state == STATE::DOWN) return;
  state = STATE::DOWN;
  Show(Textures::pucco_food_down);
  ChangeScale(SCALE::DOWN, Data::rare, false);
  ChangeDir(target);
  // It lies where it fell, but never lower than one fall under the field: it comes back where it lay.
  SetPosition(InsideField(Position() - Vector3{0, FALL_STEP, 0}, 2 * FALL_STEP));
  landed_ = 0;
}

void Pucco::Squash() {
  if (!sr) return;
  if (landed_ < 0 || !running || state != STATE::DOWN || landed_ >= SQUASH_SECONDS) {
    landed_ = -1;
    sr->picture_scale = {1, 1};
    return;
  }
  const float t = landed_ / SQUASH_SECONDS;
  const float k = SQUASH_DEPTH * (1 - t) * (1 - t) * std::cos(SQUASH_BOUNCES * 2 * 3.14159265f * t);
  sr->picture_scale = {1 + k, 1 - k};
  landed_ += engine::Time::frame_time;
}

Vector3 Pucco::InsideField(Vector3 p, float below) const {
  const Vector3 l = am->area_top_l->position(), r = am->area_top_r->position(), b = am->area_bottom->position();
  return {std::clamp(p.x, l.x, r.x), std::clamp(p.y, b.y - below, l.y), p.z};
}

}  // namespace game
