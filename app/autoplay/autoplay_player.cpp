#include "app/autoplay/autoplay_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace app {
namespace {

using engine::Vector2;
using game::Data;
using G = game::GuiResources;
using STATE = game::Pucco::STATE;
using FOOD_STATE = game::PuccoManager::FOOD_STATE;

// Frames a patient player lets pass after a tap before the next: long enough to see what it did.
constexpr int PAUSE_MIN = 6;
constexpr int PAUSE_MAX = 20;
constexpr int FIELD_LAYER_MASK = 1;
// Points of a creature's box tried in turn, as fractions of its size from the middle.
constexpr std::array<float, 5> AIM_FRACTIONS = {0, 0.3f, -0.3f, 0.45f, -0.45f};
// A release over one of these would work the icon as well as the tap on the field.
const std::array<const G::Slot<game::GuiUtils>*, 7> HUD_ICONS = {
    &G::icon_status, &G::icon_retry, &G::tweet, &G::icon_volume, &G::icon_review, &G::reward_icon, &G::icon_tobrel};

template <class T>
T* FindComponent(engine::Scene& scene) {
  for (const auto& obj : scene.objects())
    if (auto* c = obj->GetComponent<T>()) return c;
  return nullptr;
}

// GUI rectangles have their origin at the top-left, the pointer at the bottom-left.
Vector2 PointerOf(Vector2 gui) { return {gui.x, static_cast<float>(engine::Screen::height) - gui.y}; }

// The middle of a laid-out button; none while it is not laid out.
std::optional<Vector2> Button(const G::Slot<game::GuiUtils>& slot) {
  if (!slot) return std::nullopt;
  const engine::Rect& r = slot->rect;
  return PointerOf({r.left + 0.5f * r.width, r.top + 0.5f * r.height});
}

bool UnderHud(Vector2 pointer) {
  const Vector2 gui{pointer.x, static_cast<float>(engine::Screen::height) - pointer.y};
  return std::ranges::any_of(HUD_ICONS, [&](const auto* icon) { return *icon && (*icon)->Contains(gui); });
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width) &&
         p.y < static_cast<float>(engine::Screen::height);
}

}  // namespace

void AutoplayPlayer::NewProcess(engine::Scene& scene) {
  scene_ = &scene;
  game_main_ = FindComponent<game::GameMain>(scene);
  herd_ = FindComponent<game::PuccoManager>(scene);
  player_ = FindComponent<game::PuccoMain>(scene);
  rival_ = FindComponent<game::PuccoEnemy>(scene);
  pressed_ = false;
  pause_ = 0;
  answer_.reset();
}

void AutoplayPlayer::Play() {
  if (!game_main_ || !herd_ || !player_) return;
  if (pressed_) {
    engine::Input::FeedButton(false, at_);
    pressed_ = false;
    return;
  }
  if (pause_ > 0) {
    --pause_;
    return;
  }
  if (std::optional<Vector2> at = Choose()) Tap(*at);
  else pause_ = PAUSE_MIN;  // looks again in a moment
}

void AutoplayPlayer::Tap(Vector2 at) {
  engine::Input::FeedButton(true, at);
  pressed_ = true;
  at_ = at;
  pause_ = std::uniform_int_distribution<int>(PAUSE_MIN, PAUSE_MAX)(random_);
  ++taps_;
}

std::optional<Vector2> AutoplayPlayer::Choose() {
  const game::GameMain& g = *game_main_;
  if (g.retry_touched) return std::nullopt;  // the app is about to close
  // Prompts and the book take the input while they are open: close them.
  if (!g.running) return Button(G::book_b_back);
  if (g.review_desc) return Button(G::review_no);
  if (g.tobrel_desc) return Button(G::tobrel_info_back);
  if (g.reward_prompt_enabled) return Button(G::reward_no);
  if (g.ENDING || g.query_wait) return std::nullopt;  // watches
  if (g.TOUCH_RETRY) return Button(G::query_yes);
  if (g.SHOW_FIRST_QUERY || g.SHOW_LAST_QUERY) return AnswerQuestion();
  answer_.reset();
  if (G::game_desc && G::game_desc->show) return std::nullopt;  // reads the game's description
  if (Data::ending_now == Data::YES) return Button(G::icon_retry);
  // Past the rival's level the field takes no orders.
  if (Data::level > game::ENEMY_LEVEL || Busy()) return std::nullopt;
  return FieldTarget();
}

std::optional<Vector2> AutoplayPlayer::AnswerQuestion() {
  if (!answer_) answer_ = ChooseYes();
  return Button(*answer_ ? G::query_yes : G::query_no);
}

// The first question's "yes" takes line 1, whose endings are the odd ones; the last question's
// "yes" fights the rival for the line's second ending, its "no" ends with the line's first.
bool AutoplayPlayer::ChooseYes() {
  const bool coin = std::uniform_int_distribution<int>(0, 1)(random_) == 1;
  if (game_main_->SHOW_FIRST_QUERY) {
    for (int e = 0; e < Data::ENDING_MAX; ++e)
      if (!game::EndingReached(e)) return e == game::FirstEnding(1) || e == game::FinalEnding(1);
    return coin;
  }
  const int line = Data::pucco_type;
  if (!game::EndingReached(game::FirstEnding(line))) return false;
  if (!game::EndingReached(game::FinalEnding(line))) return true;
  return coin;
}

bool AutoplayPlayer::Busy() const {
  const game::PuccoMain& p = *player_;
  return p.current_food || p.next_food[0] || (p.state != STATE::STAY && p.state != STATE::MOVE);
}

std::optional<Vector2> AutoplayPlayer::FieldTarget() {
  // At full power every meal is wasted on the rival's gauge: strike, or wait until it can be reached.
  if (Data::enemy_enable == Data::YES && Data::power == Data::POWER_MAX)
    return rival_ && !rival_->appear ? Aim(*rival_) : std::nullopt;
  if (game_main_->no_mix) return std::nullopt;
  const engine::Vector3 me = player_->transform().position();
  // A lying food pucco first, for the meal; then a walking one to knock down; the nearest of each.
  for (const bool lying : {true, false}) {
    std::array<std::pair<float, const game::Pucco*>, game::PuccoManager::FOOD_MAX> ready{};
    size_t count = 0;
    for (size_t i = 0; i < ready.size(); ++i) {
      const game::Pucco* food = herd_->foods[i];
      if (!food || !food->running) continue;
      const FOOD_STATE slot = herd_->food_state[i];
      if (lying ? slot == FOOD_STATE::DOWN && food->state == STATE::DOWN
                : slot == FOOD_STATE::ENABLE && (food->state == STATE::STAY || food->state == STATE::MOVE))
        ready[count++] = {engine::Vector3::Distance(me, food->transform().position()), food};
    }
    std::sort(ready.begin(), ready.begin() + static_cast<std::ptrdiff_t>(count),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < count; ++i)
      if (std::optional<Vector2> at = Aim(*ready[i].second)) return at;
  }
  return std::nullopt;
}

std::optional<Vector2> AutoplayPlayer::Aim(const game::Pucco& p) const {
  auto* box = p.game_object().GetComponent<engine::BoxCollider2D>();
  engine::Camera* camera = scene_->main_camera();
  if (!box || !camera) return std::nullopt;
  const engine::Vector3 scale = p.transform().lossy_scale();
  const engine::Vector3 centre = p.transform().TransformPoint({box->offset.x, box->offset.y, 0});
  for (float fy : AIM_FRACTIONS)
    for (float fx : AIM_FRACTIONS) {
      const Vector2 world{centre.x + fx * box->size.x * std::fabs(scale.x),
                          centre.y + fy * box->size.y * std::fabs(scale.y)};
      if (engine::Physics::OverlapPoint(*scene_, world, FIELD_LAYER_MASK) != box) continue;
      const engine::Vector3 s = camera->WorldToScreen({world.x, world.y, 0});
      const Vector2 at{s.x, s.y};
      if (OnScreen(at) && !UnderHud(at)) return at;
    }
  return std::nullopt;
}

}  // namespace app
