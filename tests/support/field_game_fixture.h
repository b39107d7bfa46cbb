#pragma once
// A whole game on the field, headless, with handles on the herd, the player's
// pucco and the controller, and taps aimed where a creature is drawn.
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/state/data_keys.h"
#include "tests/support/game_fixture.h"

namespace test {

class FieldGameFixture : public GameFixture {
 protected:
  using FOOD_STATE = game::PuccoManager::FOOD_STATE;
  using STATE = game::Pucco::STATE;
  static constexpr int64_t TICKS_PER_SECOND = 10000000;

  template <class T>
  T& Find() {
    for (const auto& obj : scene().objects())
      if (auto* c = obj->GetComponent<T>()) return *c;
    ADD_FAILURE() << "no component in the scene";
    std::abort();
  }
  game::PuccoManager& herd() { return Find<game::PuccoManager>(); }
  game::PuccoMain& player() { return Find<game::PuccoMain>(); }
  game::GameMain& game_main() { return Find<game::GameMain>(); }
  game::Pucco& food(int i) { return *herd().foods[static_cast<size_t>(i)]; }

  // Runs frames until `done` holds, at most `max_frames`; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Every stored recharge long over: the herd is back on the field within the first frames.
  void StartWithHerdBack(const std::function<void()>& more_prefs = {}) {
    Start();
    if (more_prefs) more_prefs();
    for (int i = 0; i < game::PuccoManager::FOOD_MAX; ++i) {
      engine::Prefs::SetString(game::keys::FoodChargeTime(i), "1");
      engine::Prefs::SetString(game::keys::FoodChargeLimit(i), "0");
    }
    engine::Prefs::Save();
    Restart();
    ASSERT_TRUE(FramesUntil([&] { return herd().food_state[9] == FOOD_STATE::ENABLE; }, 30));
  }

  // A point of the screen (bottom-left pixels) where the pick finds this creature and no other
  // in front of it, as a player would aim at a creature in a crowd; false when it is hidden.
  bool Aim(const game::Pucco& p, engine::Vector2& at) {
    auto* box = p.game_object().GetComponent<engine::BoxCollider2D>();
    if (!box) return false;
    engine::Vector3 scale = p.transform().lossy_scale();
    engine::Vector3 centre = p.transform().TransformPoint({box->offset.x, box->offset.y, 0});
    for (float fy : {0.f, 0.3f, -0.3f, 0.45f, -0.45f})
      for (float fx : {0.f, 0.3f, -0.3f, 0.45f, -0.45f}) {
        engine::Vector2 w{centre.x + fx * box->size.x * std::fabs(scale.x),
                          centre.y + fy * box->size.y * std::fabs(scale.y)};
        if (engine::Physics::OverlapPoint(scene(), w, 1) != box) continue;
        engine::Vector3 s = scene().main_camera()->WorldToScreen({w.x, w.y, 0});
        at = {s.x, s.y};
        return true;
      }
    return false;
  }
  engine::Vector2 ScreenOf(const game::Pucco& p) {
    engine::Vector2 at{};
    if (!Aim(p, at)) ADD_FAILURE() << "food pucco " << p.food_id << " is hidden behind others";
    return at;
  }
  // A finger down on the creature for one frame, then lifted in the next.
  void TapCreature(const game::Pucco& p) {
    engine::Vector2 at = ScreenOf(p);
    engine::Input::FeedButton(true, at);
    Frames(1);
    engine::Input::FeedButton(false, at);
    Frames(1);
  }
  // A quick click: the press and the release arrive before the same frame.
  void QuickTapCreature(const game::Pucco& p) {
    engine::Vector2 at = ScreenOf(p);
    engine::Input::FeedButton(true, at);
    engine::Input::FeedButton(false, at);
    Frames(1);
  }
  void KnockDown(int i) {
    TapCreature(food(i));
    ASSERT_TRUE(FramesUntil([&] { return food(i).state == STATE::DOWN; }, 180)) << "slot " << i;
  }
  // Knocks down food puccos from slot `first` on until one lies where a finger can reach it.
  int KnockDownReachable(int first = 0) {
    engine::Vector2 at;
    for (int i = first; i < game::PuccoManager::FOOD_MAX; ++i) {
      if (!Aim(food(i), at)) continue;
      KnockDown(i);
      if (food(i).state == STATE::DOWN && Aim(food(i), at)) return i;
    }
    ADD_FAILURE() << "no food pucco lies within reach";
    return 0;
  }
  int64_t NowTicks() { return engine::Device::LocalTicks(); }
};

}  // namespace test
