/*
 * Plays the game through its input, one decision per call of Act, finding the game's objects in
 * the scene and reading its shared state. Each call takes matters in a fixed order: a relaunch,
 * the release of the last tap, the counting of gains, a wait, then questions, an ending, the rival
 * and food. A tap ends the call, so a press and its release fall in different frames. When all
 * food is away, the clock jumps instead.
 */
#include "bench/player.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/aim.h"

namespace bench {
namespace {

using game::Data;
using FOOD_STATE = game::PuccoManager::FOOD_STATE;
using STATE = game::Pucco::STATE;

// Frames a question waits between its two taps, and after the retry icon.
constexpr int ANSWER_PAUSE = 2, RETRY_PAUSE = 10;
// Wall seconds that bring every eaten food pucco back.
constexpr double RECHARGE_SECONDS = 200;

template <class T>
T& Find(engine::Scene& scene) {
  for (const auto& obj : scene.objects())
    if (auto* c = obj->GetComponent<T>()) return *c;
  std::abort();
}

bool Standing(const game::Pucco& p) { return p.state == STATE::STAY || p.state == STATE::MOVE; }

// The line whose next ending has not been seen: the endings come in order 0, 1, 2, 3, and
// line 0 has the even ones.
bool WantLineOne() {
  // With only ending 0 seen, the search stops at 1 and gives true; with 0 and 1 seen it stops at 2
  // and gives false.
  for (int e = 0; e < Data::ENDING_MAX; ++e)
    if (Data::ending_enabled[e] == Data::NO) return e % 2 == 1;
  return false;
}

// Whether a point (bottom-left pixels) is clear of the HUD's buttons, which a tap there would press.
bool ClearOfButtons(engine::Vector2 at) {
  namespace G = game;
  // Flipped to the GUI's top-left origin: on a screen 1920 high, y 1900 becomes 20.
  const engine::Vector2 gui{at.x, static_cast<float>(engine::Screen::height) - at.y};
  for (const auto* button : {&G::GuiResources::icon_status, &G::GuiResources::icon_volume, &G::GuiResources::icon_retry,
                             &G::GuiResources::icon_review, &G::GuiResources::icon_tobrel, &G::GuiResources::tweet,
                             &G::GuiResources::reward_icon})
    if (*button && (*button)->Contains(gui)) return false;
  return true;
}

}  // namespace

game::PuccoManager& Player::herd() { return Find<game::PuccoManager>(run_.scene()); }
game::GameMain& Player::game_main() { return Find<game::GameMain>(run_.scene()); }
game::PuccoMain& Player::me() { return Find<game::PuccoMain>(run_.scene()); }

void Player::TapAt(engine::Vector2 at) {
  finger_ = at;
  engine::Input::FeedButton(true, at);
  // Act feeds the matching release on its next call.
  release_next_ = touched_ = true;
  ++tally_.taps;
}

void Player::TapRect(const engine::Rect& r) {
  TapAt({r.left + 0.5f * r.width, static_cast<float>(engine::Screen::height) - (r.top + 0.5f * r.height)});
}

bool Player::TapCreature(const game::Pucco& p) {
  engine::Vector2 at;
  if (!test::AimAt(run_.scene(), p.game_object(), at, ClearOfButtons)) return false;
  TapAt(at);
  return true;
}

bool Player::Busy() {
  game::PuccoMain& m = me();
  return !game_main().running || !Standing(m) || m.current_food != nullptr;
}

void Player::Count() {
  // The -1 baseline keeps totals loaded from a save from counting as gains: the first call only
  // records them.
  if (last_count_ >= 0 && Data::total_pucco_count > last_count_) tally_.meals += Data::total_pucco_count - last_count_;
  if (last_level_ >= 0 && Data::level > last_level_) tally_.level_ups += Data::level - last_level_;
  last_count_ = Data::total_pucco_count;
  last_level_ = Data::level;
}

void Player::Act() {
  touched_ = false;
  if (engine::Device::quit_requested) {
    ++tally_.retries;
    run_.Restart();  // the player opens the app again
    last_level_ = last_count_ = -1;
    // Drops any release still owed, so this same call goes on to a decision in the new process.
    release_next_ = false;
  }
  // Returning before Count loses nothing: the next count takes its difference from the older
  // totals.
  if (release_next_) {
    engine::Input::FeedButton(false, finger_);
    release_next_ = false;
    touched_ = true;
    return;
  }
  Count();
  if (wait_ > 0) {
    --wait_;
    return;
  }
  namespace G = game;
  game::GameMain& gm = game_main();
  if (gm.SHOW_FIRST_QUERY || gm.SHOW_LAST_QUERY || gm.TOUCH_RETRY) {
    // Only the first query can get a no; the others are answered yes.
    const bool yes = !gm.SHOW_FIRST_QUERY || WantLineOne();
    const auto& button = yes ? G::GuiResources::query_yes : G::GuiResources::query_no;
    if (button) TapRect(button->rect);
    // The release comes before the countdown: after a tap, one call releases, two wait and the
    // fourth decides again.
    wait_ = ANSWER_PAUSE;
    return;
  }
  if (gm.ENDING) return;  // watching it
  if (Data::ending_now == Data::YES) {
    if (G::GuiResources::icon_retry) TapRect(G::GuiResources::icon_retry->rect);
    wait_ = RETRY_PAUSE;
    return;
  }
  if (Busy()) return;
  game::PuccoManager& h = herd();
  if (h.enemy && Data::enemy_enable == Data::YES && Data::power >= Data::POWER_MAX && h.enemy->running &&
      !h.enemy->appear && Standing(*h.enemy) && TapCreature(*h.enemy)) {
    ++tally_.strikes;
    return;
  }
  bool any_here = false;
  // DOWN food is tried in every slot before ENABLE food, which must also be running and standing.
  for (const FOOD_STATE wanted : {FOOD_STATE::DOWN, FOOD_STATE::ENABLE})
    for (int i = 0; i < game::PuccoManager::FOOD_MAX; ++i) {
      const game::Pucco& food = *h.foods[static_cast<size_t>(i)];
      if (h.food_state[i] != wanted) continue;
      // Set before the tap is tried, so food that is here but cannot be tapped yet still holds
      // back the clock jump.
      any_here = true;
      if ((wanted == FOOD_STATE::DOWN || (food.running && Standing(food))) && TapCreature(food)) return;
    }
  if (!any_here) {
    run_.clock().Advance(RECHARGE_SECONDS);
    // Counts the jumps, not the puccos they bring back.
    ++tally_.food_returns;
  }
}

}  // namespace bench
