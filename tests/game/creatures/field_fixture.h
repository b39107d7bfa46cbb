#pragma once
// A small field in a headless host: the herd manager with ten food puccos as its
// children, the player's pucco with its lettering child, the wanderer, the area
// markers and a main controller that is present for its flags and sounds but
// never started. The store lives in memory and the wall clock is virtual.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/device/virtual_clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/creatures/cloud.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_another.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/scene/game_setup.h"
#include "game/state/data.h"
#include "tests/game/state/memory_store.h"
#include "tests/support/test_host.h"

namespace test {

using engine::Vector3;
using game::Pucco;
using game::PuccoManager;
using FOOD_STATE = game::PuccoManager::FOOD_STATE;
using STATE = game::Pucco::STATE;

inline std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// Scales the scene gives each pose kind, different everywhere so a test sees which applied.
inline constexpr Vector3 STAY_SCALE{1.0f, 1.0f, 1};
inline constexpr Vector3 WALK_SCALE{1.1f, 1.1f, 1};
inline constexpr Vector3 ATTACK_SCALE{1.2f, 1.2f, 1};
inline constexpr Vector3 MIX_SCALE{1.3f, 1.3f, 1};
inline constexpr Vector3 DAMAGE_SCALE{1.4f, 1.4f, 1};
inline constexpr Vector3 TYPE_2_SCALE{2.0f, 2.0f, 1};
inline constexpr Vector3 RARE_SCALE{3.0f, 3.0f, 1};
inline constexpr Vector3 DOWN_SCALE{1.5f, 0.5f, 1};

class CreatureField : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.0f / 60;
  static constexpr int64_t TICKS_PER_SECOND = 10000000;
  // The herd manager stands off the origin so depth and the centre use its position.
  static constexpr Vector3 MANAGER_POS{0.5f, 1.0f, 2.0f};

  MemoryStore store;
  engine::VirtualClock clock{1780315200, 0};
  std::unique_ptr<TestHost> host;
  PuccoManager* am = nullptr;
  game::PuccoMain* main = nullptr;
  game::GameMain* game_main = nullptr;
  game::PuccoAnother* another = nullptr;
  std::array<Pucco*, PuccoManager::FOOD_MAX> foods{};
  engine::Transform* exit_l = nullptr;
  engine::Transform* exit_r = nullptr;

  void SetUp() override {
    game::ResetStatics();  // nothing an earlier test left in the bridge or the records
    engine::Prefs::Use(&store);
    NewProcess();
  }
  void TearDown() override {
    host.reset();
    engine::Prefs::Use(nullptr);
    engine::Device::clock = nullptr;
    game::ResetStatics();
  }

  // A fresh game process on the same store and clock, as after a restart.
  void NewProcess() {
    host.reset();
    host = std::make_unique<TestHost>();
    engine::Device::clock = &clock;
    engine::Random::Seed(7);
    Build(host->scene());
  }

  void Build(engine::Scene& scene) {
    scene.BeginBuild();
    auto& m = scene.Create("PuccoManager");
    m.transform().local_position = MANAGER_POS;
    am = &m.AddComponent<PuccoManager>();
    FillScales(*am);
    am->area_top_l = &Marker(scene, "area_top_l", {-2.5f, 4, 0});
    am->area_top_r = &Marker(scene, "area_top_r", {3.5f, 4, 0});
    am->area_bottom = &Marker(scene, "area_bottom", {0.5f, -3, 0});
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
      auto& f = scene.Create("pucco", &m);
      f.transform().local_position = {-2.25f + 0.5f * i, 0, 0};
      f.AddComponent<engine::SpriteRenderer>();
      foods[i] = am->foods[i] = &f.AddComponent<Pucco>();
      foods[i]->am = am;
    }
    auto& p = scene.Create("pucco_main");
    p.transform().local_position = {0.5f, -2, 0};
    p.AddComponent<engine::SpriteRenderer>();
    main = am->pucco = &p.AddComponent<game::PuccoMain>();
    main->am = am;
    auto& se = scene.Create("se", &p);
    main->se = &se;
    main->pucco_se = &se.AddComponent<engine::SpriteRenderer>();
    for (int k = 0; k < game::PuccoMain::FORM_COUNT; ++k) {
      main->pos_walk[k] = {0.1f * k, 1, 0};
      main->pos_attack_1[k] = {0.1f * k, 2, 0};
      main->pos_attack_2[k] = {0.1f * k, 3, 0};
      main->pos_mix[k] = {0.1f * k, 4, 0};
    }
    auto& w = scene.Create("pucco_another");
    w.AddComponent<engine::SpriteRenderer>().enabled = false;
    another = main->another = &w.AddComponent<game::PuccoAnother>();
    another->am = am;
    exit_l = another->target_l = &Marker(scene, "exit_l", {-6, 0, 0});
    exit_r = another->target_r = &Marker(scene, "exit_r", {7, 0, 0});
    auto& g = scene.Create("GameMain");
    g.AddComponent<engine::AudioSource>();
    game_main = am->game_main = &g.AddComponent<game::GameMain>();
    game_main->enabled = false;  // only its flags and sounds take part here
    auto& music = scene.Create("bgm");
    music.AddComponent<engine::AudioSource>();
    game_main->bgm = &music;
    scene.EndBuild();
  }

  static engine::Transform& Marker(engine::Scene& scene, const char* name, Vector3 at) {
    auto& o = scene.Create(name);
    o.transform().local_position = at;
    return o.transform();
  }

  static void FillScales(PuccoManager& m) {
    m.scale_stay.fill(STAY_SCALE);
    m.scale_walk.fill(WALK_SCALE);
    m.scale_attack.fill(ATTACK_SCALE);
    m.scale_mix.fill(MIX_SCALE);
    m.scale_damage.fill(DAMAGE_SCALE);
    for (auto* t : {&m.scale_stay_2, &m.scale_walk_2, &m.scale_attack_2, &m.scale_mix_2, &m.scale_damage_2})
      t->fill(TYPE_2_SCALE);
    for (auto* t : {&m.scale_rare_stay, &m.scale_rare_walk, &m.scale_rare_attack, &m.scale_rare_mix})
      t->fill(RARE_SCALE);
    m.scale_down = DOWN_SCALE;
  }

  // The food sprites of the start-up catalog, and a player set with both attack poses.
  static void LoadSprites() {
    using game::Textures;
    Textures::pucco_food_walk_1 = NamedSprite("pucco_1_walk_1");
    Textures::pucco_food_walk_2 = NamedSprite("pucco_1_walk_2");
    Textures::pucco_food_stay_1 = NamedSprite("pucco_1_stay_1");
    Textures::pucco_food_damage = NamedSprite("pucco_1_damage");
    Textures::pucco_food_down = NamedSprite("pucco_1_down");
    Textures::pucco_se_none = NamedSprite("pucco_se_00");
    Textures::pucco_stay_1 = NamedSprite("pucco_2_stay_1");
    Textures::pucco_walk_1 = NamedSprite("pucco_2_walk_1");
    Textures::pucco_walk_2 = NamedSprite("pucco_2_walk_2");
    Textures::pucco_attack_1 = NamedSprite("pucco_2_attack_1");
    Textures::pucco_attack_2 = NamedSprite("pucco_2_attack_2");
    Textures::pucco_mix = NamedSprite("pucco_2_mix");
    Textures::pucco_walk_se = NamedSprite("pucco_se_06");
    Textures::pucco_attack_1_se = NamedSprite("pucco_se_07");
    Textures::pucco_attack_2_se = NamedSprite("pucco_se_04");
    Textures::pucco_mix_se = NamedSprite("pucco_se_05");
  }

  // The herd starts as the main controller starts it; the sprite set is put in afterwards
  // because the test has no art pack for the catalog to load from.
  void RunHerd() {
    am->Run();
    am->FoodPuccoEnable(true);
    LoadSprites();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(STEP);
      host->Frames(1, STEP);
    }
  }
  // Runs frames until `done` holds, at most `limit`; returns how many ran.
  template <class F>
  int FramesUntil(F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  int64_t Now() const { return engine::Device::LocalTicks(); }
  // Every slot on the field at once: their stored times lie far in the past.
  void StoreAllReturned() {
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
      store.strings["FOOD_CHARGE_TIME_" + std::to_string(i)] = "1";
      store.strings["FOOD_CHARGE_LIMIT_" + std::to_string(i)] = "1";
    }
  }
  void RunHerdOnField() {
    StoreAllReturned();
    RunHerd();
    Frames(PuccoManager::FOOD_MAX);
  }
  int EnabledCount() const {
    int n = 0;
    for (FOOD_STATE s : am->food_state) n += s == FOOD_STATE::ENABLE;
    return n;
  }
  Vector3 Pos(const engine::Component& c) const { return c.transform().position(); }
};

}  // namespace test
