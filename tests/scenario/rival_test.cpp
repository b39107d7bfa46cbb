// The rival through whole frames: its walk-in and roaming, the last question,
// hits gated by full power with knock-back and blink, its defeat and the dark
// last level-up to the line's last ending, and games closed during the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/device/screen.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_enemy.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/field_game_fixture.h"

namespace {

using engine::Vector3;
using game::Data;
using game::GuiResources;
namespace keys = game::keys;

// A saved game at the rival's level; by default the fight is due and not set up yet.
struct Saved {
  int line = 0;
  std::array<int, 4> endings{1, 1, 0, 0};
  int level = 6;
  int enemy_enable = 0;
  int enemy_hp = Data::ENEMY_HP_MAX;
  int power = 0;
  int game_turn = 0;
};

// Each sprite of a frame drawn into a screenshot: its picture, size and colour.
struct SpriteDraws final : engine::Renderer {
  struct Drawn {
    const engine::Texture* texture;
    float w, h;
    engine::Color color;
  };
  std::vector<Drawn> draws;
  void BeginFrame(int, int, engine::Color) override { draws.clear(); }
  void DrawSprite(const engine::Texture& t, float, float, float w, float h, float, bool, bool,
                  engine::Color c) override {
    draws.push_back({&t, w, h, c});
  }
  void DrawGui(const engine::Texture&, engine::Rect, engine::Color) override {}
  bool Capture(const std::string&, std::string&) override { return true; }
  void Present() override {}
  bool draws_pixels() const override { return true; }
  // How `r`'s picture was drawn, or null when it was not.
  const Drawn* Of(const engine::SpriteRenderer& r) const {
    for (const Drawn& d : draws)
      if (r.sprite && d.texture == r.sprite->texture.get()) return &d;
    return nullptr;
  }
};

class RivalFight : public test::FieldGameFixture {
 protected:
  // Every wait ends in the first frame that reaches it, so each cue falls on its frame.
  static constexpr float FRAME = 0.5f * STEP;

  void StartSaved(const Saved& s) {
    Start();
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, s.level);
    engine::Prefs::SetInt(keys::PUCCO_TYPE, s.line);
    for (int e = 0; e < 4; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), s.endings[e]);
    engine::Prefs::SetInt(keys::ENEMY_ENABLE, s.enemy_enable);
    engine::Prefs::SetInt(keys::ENEMY_HP, s.enemy_hp);
    engine::Prefs::SetInt(keys::POWER, s.power);
    engine::Prefs::SetInt(keys::GAME_TURN, s.game_turn);
    engine::Prefs::Save();
    Restart();
    Frames(1);
  }
  // The next case of a table starts a fresh game in a folder of its own.
  void NextCase() {
    game.reset();
    folders_.push_back(std::make_unique<test::TempDir>());
    options.data_dir = folders_.back()->path.string();
  }

  game::PuccoEnemy& rival() { return Find<game::PuccoEnemy>(); }
  bool Roaming() { return rival().running && !rival().appear; }
  Vector3 HerdAt() { return herd().transform().position(); }
  float Alpha() { return rival().sr->color.a; }

  // Aims at the rival while it can be picked, as a player's finger would.
  bool AimAtRival(engine::Vector2& at) {
    Frames(1);  // its layer follows the power in its own frame
    return Aim(rival(), at);
  }
  void TapAt(engine::Vector2 at) {
    engine::Input::FeedButton(true, at);
    Frames(1);
    engine::Input::FeedButton(false, at);
    Frames(1);
  }
  // Full power, a tap on the rival and frames until the strike lands; false when none did.
  bool Strike() {
    Data::power = Data::POWER_MAX;
    engine::Vector2 at;
    if (!AimAtRival(at)) return false;
    const int hp = Data::enemy_hp;
    engine::Input::FeedButton(true, at);
    Frames(1);
    engine::Input::FeedButton(false, at);
    return FramesUntil([&] { return Data::enemy_hp != hp; }, 3 * 60);
  }
  // The rival stands or walks again and the player's strike has run its last second.
  bool Settled() {
    return FramesUntil(
        [&] {
          return (rival().state == STATE::STAY || rival().state == STATE::MOVE) && Alpha() == 1 &&
                 player().state != STATE::ATTACK && !player().current_food;
        },
        4 * 60);
  }
  // Two taps on the middle of the question's button, as a player answers.
  void Answer(bool yes) {
    const auto& button = yes ? GuiResources::query_yes : GuiResources::query_no;
    ASSERT_TRUE(button.has_value());
    const engine::Rect r = button->rect;
    for (int i = 0; i < 2; ++i) Tap(r.left + 0.5f * r.width, r.top + 0.5f * r.height);
  }
  engine::AudioSource& effects() { return *game_main().game_object().GetComponent<engine::AudioSource>(); }

  // What the dark last level-up shows in one frame.
  struct Moment {
    float light;
    int level;
    bool rival_shown;
    bool mix_sound;
    int ending_now;
    STATE player;
  };
  Moment Now() {
    return {engine::RenderSettings::ambient_light.r, Data::level, rival().sr->enabled,
            effects().clip() == game_main().clip_mix && effects().IsPlaying(), Data::ending_now, player().state};
  }
  // Until the rise in the dark the player's pucco is held in its level-up: no order, no wandering.
  static void ExpectHeldUntilTheRise(const std::vector<Moment>& trace) {
    size_t before_rise = 0;
    for (size_t f = 0; f < trace.size() && trace[f].level == 6; ++f, ++before_rise)
      EXPECT_EQ(trace[f].player, STATE::LEVEL_UP) << game::Pucco::StateName(trace[f].player) << " at "
                                                   << static_cast<float>(f) * STEP << " s";
    EXPECT_NEAR(static_cast<float>(before_rise) * STEP, 3.8f, 2 * STEP) << "held from the start to the rise";
  }
  // A fight down to its last hit, and that hit; the frame it lands in has just ended.
  void LastHit(int line) {
    StartSaved({.line = line, .enemy_enable = 1, .enemy_hp = Data::ENEMY_DAMAGE});
    ASSERT_TRUE(FramesUntil([&] { return Roaming(); }, 60));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Strike());
    ASSERT_EQ(Data::enemy_hp, 0);
  }
  // Every frame from the one that began the last level-up until the ending is called.
  std::vector<Moment> LastLevelUpTrace() {
    std::vector<Moment> trace{Now()};
    while (Data::ending_now == 0 && trace.size() < 16 * 60) {
      Frames(1);
      trace.push_back(Now());
    }
    return trace;
  }
  static float FirstTime(const std::vector<Moment>& trace, const std::function<bool(const Moment&)>& seen) {
    for (size_t f = 0; f < trace.size(); ++f)
      if (seen(trace[f])) return static_cast<float>(f) * STEP;
    return -1;
  }
  // The light goes out over 3.8 s, the final form appears in the dark, the light is back at
  // 9.2 s, and the line's last ending comes at 13.2 s.
  // `rival_seen`: the beaten rival stays on screen until the light is out (it is hidden at once
  // when a game closed after the last hit starts again).
  void ExpectDarkLastLevelUp(const std::vector<Moment>& trace, bool rival_seen) {
    struct Cue {
      float light;
      float at;
    };
    for (Cue c : {Cue{0.8f, 3}, Cue{0.6f, 3.2f}, Cue{0.4f, 3.4f}, Cue{0.2f, 3.6f}, Cue{0, 3.8f}})
      EXPECT_NEAR(FirstTime(trace, [&](const Moment& m) { return m.light == c.light; }), c.at, FRAME) << c.light;
    const float dark = FirstTime(trace, [](const Moment& m) { return m.light == 0; });
    EXPECT_NEAR(FirstTime(trace, [](const Moment& m) { return m.level == 7; }), dark, FRAME) << "rises in the dark";
    EXPECT_NEAR(FirstTime(trace, [](const Moment& m) { return !m.rival_shown; }), rival_seen ? dark : 0, FRAME)
        << "the rival goes";
    EXPECT_NEAR(FirstTime(trace, [](const Moment& m) { return m.mix_sound; }), dark, FRAME);
    const auto lit_again = [&](float light) {
      for (size_t f = static_cast<size_t>(dark / STEP); f < trace.size(); ++f)
        if (trace[f].light == light) return static_cast<float>(f) * STEP;
      return -1.f;
    };
    EXPECT_NEAR(lit_again(0.2f), 8.8f, FRAME);
    EXPECT_NEAR(lit_again(0.8f), 9.1f, FRAME);
    EXPECT_NEAR(lit_again(1), 9.2f, FRAME);
    EXPECT_NEAR(static_cast<float>(trace.size() - 1) * STEP, 13.2f, FRAME) << "the ending is called";
    EXPECT_EQ(trace.back().light, 1);
  }

 private:
  std::vector<std::unique_ptr<test::TempDir>> folders_;
};

}  // namespace

TEST_F(RivalFight, ItWalksInToItsPointThenRoamsHigherUpWithTheOtherLinesSpeedScaleAndDepth) {
  struct Case {
    int line;
    float depth;
    float speed;  // units a second
    const game::PuccoManager::LevelScales game::PuccoManager::*stay;
    const game::PuccoManager::LevelScales game::PuccoManager::*walk;
  };
  const Case cases[] = {
      {0, 0.6f, 1, &game::PuccoManager::scale_stay_2, &game::PuccoManager::scale_walk_2},
      {1, 0.85f, 2.5f, &game::PuccoManager::scale_stay, &game::PuccoManager::scale_walk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StartSaved({.line = c.line});
    game::PuccoEnemy& e = rival();
    const Vector3 herd_at = HerdAt();
    const auto expect_depth = [&] { EXPECT_FLOAT_EQ(e.transform().position().z, (e.transform().position().y - herd_at.y) * c.depth + herd_at.z); };
    EXPECT_EQ(Data::enemy_enable, 1);
    ASSERT_TRUE(e.appear);
    EXPECT_TRUE(e.sr->enabled);
    EXPECT_EQ(e.level, 6);
    EXPECT_EQ(e.sr->sprite, game::Textures::pucco_enemy_stay_1);
    EXPECT_FLOAT_EQ(std::fabs(e.transform().local_scale.x), (herd().*c.stay)[6].x);
    const Vector3 point = herd_at + Vector3{0, 6, 0};
    EXPECT_TRUE(game::Pucco::SamePoint(e.appear_target, point));

    // Straight to its point at 10 units a second, depth following the height.
    int walk_in = 0;
    while (e.appear && walk_in < 120) {
      const Vector3 from = e.transform().position();
      Frames(1);
      ++walk_in;
      const Vector3 step = e.transform().position() - from;
      EXPECT_LE(std::hypot(step.x, step.y), 10 * STEP + 1e-4f);
      if (e.appear) {
        EXPECT_NEAR(std::hypot(step.x, step.y), 10 * STEP, 1e-4f);
        expect_depth();
      }
    }
    ASSERT_FALSE(e.appear) << "the walk-in never ended";
    EXPECT_TRUE(e.running);

    // Roaming: stand, pick a point within reach and 2 units higher than a food pucco would, walk.
    const Vector3 l = herd().area_top_l->position(), r = herd().area_top_r->position(), b = herd().area_bottom->position();
    int targets = 0, walking = 0;
    Vector3 last_target = e.target;
    int last_walk_count = e.walk_count;
    for (int f = 0; f < 30 * 60; ++f) {
      const Vector3 from = e.transform().position();
      Frames(1);
      const bool stepped = e.walk_count != last_walk_count;
      last_walk_count = e.walk_count;
      if (e.state != STATE::MOVE) continue;
      if (!game::Pucco::SamePoint(e.target, last_target)) {
        ++targets;
        last_target = e.target;
        EXPECT_GE(e.target.x, l.x);
        EXPECT_LE(e.target.x, r.x);
        EXPECT_GE(e.target.y, b.y + 2);
        EXPECT_LE(e.target.y, l.y + 2);
      }
      const Vector3 step = e.transform().position() - from;
      if (std::hypot(step.x, step.y) > 0.5f * c.speed * STEP) {
        ++walking;
        EXPECT_NEAR(std::hypot(step.x, step.y), c.speed * STEP, 1e-3f);
      }
      EXPECT_FLOAT_EQ(std::fabs(e.transform().local_scale.x), (herd().*c.walk)[6].x);
      expect_depth();
      // A walk's frame changes as it steps; the frame that starts a walk still shows the stay picture.
      if (stepped) {
        const bool first_frame = e.sr->sprite == game::Textures::pucco_enemy_walk_1;
        EXPECT_EQ(first_frame, e.walk_count % 18 == 0) << e.walk_count;
      }
      EXPECT_EQ(e.game_object().layer, 2) << "no power, no target";
    }
    EXPECT_GE(targets, 3);
    EXPECT_GT(walking, 60);
    NextCase();
  }
}

TEST_F(RivalFight, TheLastQuestionStartsTheFightOnYesAndTheLinesFirstEndingOnNo) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    StartSaved({.line = 0, .endings = {1, 1, 1, 0}});
    ASSERT_TRUE(FramesUntil([&] { return game_main().SHOW_LAST_QUERY; }, 4 * 60));
    EXPECT_EQ(Data::enemy_enable, 0);
    Answer(yes);
    EXPECT_FALSE(game_main().SHOW_LAST_QUERY);
    EXPECT_EQ(Data::enemy_enable, yes ? 1 : 0);
    EXPECT_EQ(rival().appear, yes);
    EXPECT_EQ(rival().sr->enabled, yes);
    EXPECT_EQ(Data::ending_now, yes ? 0 : 1);
    if (yes) {
      EXPECT_EQ(Data::enemy_hp, Data::ENEMY_HP_MAX);
      ASSERT_TRUE(GuiResources::enemy_gauge && GuiResources::power_gauge);
      EXPECT_EQ(GuiResources::enemy_gauge->next_gauge, Data::ENEMY_HP_MAX);
      EXPECT_EQ(GuiResources::power_gauge->next_gauge, 0);
      ASSERT_TRUE(FramesUntil([&] { return Roaming(); }, 60));
    } else {
      // The line's first ending plays through and hands the field back with mixing off.
      EXPECT_TRUE(FramesUntil([&] { return !game_main().ENDING; }, 200 * 60));
      EXPECT_TRUE(game_main().no_mix);
      Frames(60);
      EXPECT_FALSE(rival().sr->enabled) << "no rival after a no";
    }
    NextCase();
  }
}

TEST_F(RivalFight, OnlyFullPowerAndAStandingRivalLetATapStrikeIt) {
  StartSaved({.line = 1});
  engine::Vector2 at;
  // Full power during the walk-in: it can be picked, but the order is refused.
  Data::power = Data::POWER_MAX;
  ASSERT_TRUE(rival().appear);
  ASSERT_TRUE(AimAtRival(at));
  EXPECT_EQ(rival().game_object().layer, 0);
  TapAt(at);
  EXPECT_NE(player().current_food, &rival());
  EXPECT_NE(player().state, STATE::ATTACK);
  ASSERT_TRUE(FramesUntil([&] { return Roaming(); }, 60));

  // One short of full: the pick never sees it.
  ASSERT_TRUE(AimAtRival(at));
  Data::power = Data::POWER_MAX - 1;
  Frames(1);
  EXPECT_EQ(rival().game_object().layer, 2);
  TapAt(at);
  // Nor does the herd manager take the order if a tap reached it anyway.
  herd().TouchFoodPucco(&rival().game_object());
  Frames(2 * 60);
  EXPECT_NE(player().current_food, &rival());
  EXPECT_EQ(Data::enemy_hp, Data::ENEMY_HP_MAX);
  EXPECT_EQ(Data::power, Data::POWER_MAX - 1);

  // Full: the player rushes at it and strikes.
  ASSERT_TRUE(Strike());
  EXPECT_EQ(Data::enemy_hp, Data::ENEMY_HP_MAX - Data::ENEMY_DAMAGE);
  EXPECT_EQ(Data::power, 0);
  Frames(1);
  EXPECT_EQ(rival().game_object().layer, 2) << "the hit spent the power";
}

TEST_F(RivalFight, AFingerKeptOnTheRivalStrikesItOncePerFullPower) {
  StartSaved({.line = 1});
  ASSERT_TRUE(FramesUntil([&] { return Roaming(); }, 60));
  Data::power = Data::POWER_MAX;
  engine::Vector2 at;
  ASSERT_TRUE(AimAtRival(at));
  // The finger stays down through the rush, the strike and the rival's recovery.
  engine::Input::FeedButton(true, at);
  Frames(3 * 60);
  engine::Input::FeedButton(false, at);
  Frames(2 * 60);
  EXPECT_EQ(Data::enemy_hp, Data::ENEMY_HP_MAX - Data::ENEMY_DAMAGE);
  EXPECT_EQ(Data::power, 0);
}

TEST_F(RivalFight, HitsKnockItBackAndBlinkItUntilTheLastOneBringsTheDarkLastLevelUpAndTheEnding) {
  struct Case {
    int line;
    int game_turn;
    int damage;
    int hits;
    int ending;
  };
  const Case cases[] = {
      {1, 0, 30, 7, 3},  // default damage
      {0, 4, 60, 4, 2},  // doubled from the fourth game on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StartSaved({.line = c.line, .game_turn = c.game_turn});
    EXPECT_EQ(Data::ENEMY_DAMAGE, c.damage);
    ASSERT_TRUE(FramesUntil([&] { return Roaming(); }, 60));
    for (int hit = 1; hit <= c.hits; ++hit) {
      SCOPED_TRACE(hit);
      ASSERT_TRUE(Settled());
      const int puccos = Data::total_pucco_count;
      ASSERT_TRUE(Strike());
      // Only the last hit counts among the puccos beaten, and it is saved with the defeat.
      EXPECT_EQ(Data::total_pucco_count, puccos + (hit == c.hits ? 1 : 0));
      EXPECT_EQ(engine::Prefs::GetInt(keys::TOTAL_PUCCO_COUNT), Data::total_pucco_count);
      const int hp = std::max(0, Data::ENEMY_HP_MAX - hit * c.damage);
      EXPECT_EQ(Data::enemy_hp, hp);
      EXPECT_EQ(engine::Prefs::GetInt(keys::ENEMY_HP), hp);
      EXPECT_EQ(Data::power, 0);
      ASSERT_TRUE(GuiResources::enemy_gauge && GuiResources::power_gauge);
      EXPECT_EQ(GuiResources::enemy_gauge->next_gauge, hp);
      EXPECT_EQ(GuiResources::power_gauge->next_gauge, 0);
      if (hit < c.hits) {
        ASSERT_EQ(rival().state, STATE::DAMAGE);
        EXPECT_EQ(rival().sr->sprite, game::Textures::pucco_enemy_damage);
        // Away from the player's pucco and upwards, then a blink of two half-seen flashes.
        const Vector3 at = rival().transform().position();
        const float away = player().transform().position().x > at.x ? -1.2f : 1.2f;
        EXPECT_FLOAT_EQ(rival().target.x - at.x, away);
        EXPECT_FLOAT_EQ(rival().target.y - at.y, 0.7f);
        std::vector<float> alphas{Alpha()};
        float recovered = -1;
        for (int f = 1; f <= 30; ++f) {
          Frames(1);
          alphas.push_back(Alpha());
          if (recovered < 0 && rival().state != STATE::DAMAGE) recovered = static_cast<float>(f) * STEP;
        }
        for (float t : {0.f, 0.05f, 0.2f, 0.25f}) EXPECT_EQ(alphas[static_cast<size_t>(t / STEP)], 0.5f) << t;
        for (float t : {0.1f, 0.15f, 0.3f, 0.35f, 0.5f}) EXPECT_EQ(alphas[static_cast<size_t>(t / STEP)], 1) << t;
        // It drifts at 1 unit a second and walks on once within 1 unit of the point.
        EXPECT_NEAR(recovered, std::hypot(1.2f, 0.7f) - 1, STEP);
        EXPECT_TRUE(rival().state == STATE::MOVE) << game::Pucco::StateName(rival().state);
      }
    }
    // Beaten in the same call: out of play, and the last level-up has begun.
    EXPECT_EQ(rival().state, STATE::NONE);
    EXPECT_EQ(rival().game_object().layer, 2);
    EXPECT_EQ(Data::enemy_enable, 0);
    EXPECT_EQ(Data::exp, Data::LEVEL_EXP[6]);
    EXPECT_EQ(player().state, STATE::LEVEL_UP);
    EXPECT_TRUE(rival().sr->enabled) << "seen until the light is out";
    ExpectDarkLastLevelUp(LastLevelUpTrace(), true);
    EXPECT_EQ(Data::ending_enabled[c.ending], 1);
    EXPECT_EQ(Data::level, 7);
    EXPECT_EQ(Data::exp, Data::PUCCO_EXP);
    EXPECT_EQ(player().level, 7);
    EXPECT_NE(player().state, STATE::LEVEL_UP);
    // The gauge is not built again at the top level: it stays at the full mark.
    ASSERT_TRUE(GuiResources::energy_gauge);
    EXPECT_EQ(GuiResources::energy_gauge->next_gauge, Data::LEVEL_EXP[7]);
    // The line's last ending plays through and hands the field back with mixing off.
    EXPECT_TRUE(game_main().ENDING);
    EXPECT_TRUE(FramesUntil([&] { return !game_main().ENDING; }, 200 * 60));
    EXPECT_TRUE(game_main().no_mix);
    NextCase();
  }
}

TEST_F(RivalFight, AGameClosedMidFightSetsTheRivalUpWhereItStood) {
  StartSaved({.line = 0, .enemy_enable = 1, .enemy_hp = 110, .power = 30});
  game::PuccoEnemy& e = rival();
  EXPECT_FALSE(e.appear) << "no walk-in";
  EXPECT_TRUE(e.running);
  EXPECT_TRUE(e.sr->enabled);
  const Vector3 off = e.transform().position() - e.appear_target;
  EXPECT_LT(std::hypot(off.x, off.y), 0.1f) << "it stands where its walk-in ends";
  EXPECT_EQ(e.game_object().layer, 2);
  EXPECT_EQ(Data::enemy_hp, 110) << "the fight goes on, not again";
  EXPECT_EQ(Data::power, 30);
  ASSERT_TRUE(GuiResources::enemy_gauge && GuiResources::power_gauge);
  EXPECT_EQ(GuiResources::enemy_gauge->GAUGE_MAX, Data::ENEMY_HP_MAX);
  EXPECT_EQ(GuiResources::power_gauge->GAUGE_MAX, Data::POWER_MAX);
  // The bars jump to a step short of the value's count of whole widths (0.545 and 0.483 of the bar)
  // and glide a step a frame back to their fill (0.495 and 0.45): never up from empty.
  struct Shown {
    const GuiResources::Slot<game::GuiUtilsGauge>& gauge;
    float value;
    int glide_frames;
  };
  for (const Shown& g : {Shown{GuiResources::enemy_gauge, 110, 10}, Shown{GuiResources::power_gauge, 30, 2}}) {
    EXPECT_FLOAT_EQ(g.gauge->rect_gauge.width + g.gauge->UPDOWN, (g.value - 1) * g.gauge->UPDOWN) << "jumped, one draw in";
  }
  for (int frame = 1; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    for (const Shown& g : {Shown{GuiResources::enemy_gauge, 110, 10}, Shown{GuiResources::power_gauge, 30, 2}}) {
      EXPECT_EQ(g.gauge->next_gauge, g.value);
      EXPECT_EQ(g.gauge->current, g.value);
      const float fill = g.gauge->LIMIT_WIDTH * g.value / g.gauge->GAUGE_MAX;
      const float gliding = (g.value - 1 - static_cast<float>(frame)) * g.gauge->UPDOWN;  // one step a draw
      EXPECT_NEAR(g.gauge->rect_gauge.width, std::max(gliding, fill), 1e-3f);
      EXPECT_EQ(g.gauge->rect_gauge.width > fill + 1e-3f, frame < g.glide_frames);
    }
    Frames(1);
  }
  EXPECT_FALSE(game_main().query_wait);
  EXPECT_EQ(Data::ending_now, 0);

  // A roaming rival among the whole herd costs a steady frame nothing once the pools are warm.
  clock.Advance(200);
  Frames(20 * 60);
  test::AllocationCounter counter;
  Frames(10 * 60);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(e.running);
}

TEST_F(RivalFight, AGameClosedAfterTheLastHitRunsTheLastLevelUpAndAfterTheRiseRecordsTheEnding) {
  StartSaved({.line = 1, .enemy_enable = 1, .enemy_hp = 0});
  game::PuccoEnemy& e = rival();
  EXPECT_EQ(e.state, STATE::NONE);
  EXPECT_FALSE(e.sr->enabled) << "it never shows again";
  EXPECT_EQ(e.game_object().layer, 2);
  EXPECT_EQ(Data::enemy_enable, 0);
  EXPECT_EQ(Data::exp, Data::LEVEL_EXP[6]);
  // Closed in the dark, after the rise to the last level was saved.
  Seconds(5);
  ASSERT_EQ(Data::level, 7);
  EXPECT_EQ(engine::RenderSettings::ambient_light.r, 0);
  Restart(false);
  Frames(1);
  EXPECT_EQ(Data::ending_enabled[3], 1) << "recorded";
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_FALSE(game_main().ENDING) << "not played";
  EXPECT_TRUE(game_main().no_mix);
  EXPECT_EQ(engine::RenderSettings::ambient_light.r, 1);
  EXPECT_FALSE(rival().running);
  EXPECT_FALSE(rival().sr->enabled);

  // Beaten and closed before the rise: the dark last level-up plays from the start again.
  NextCase();
  StartSaved({.line = 0, .enemy_enable = 1, .enemy_hp = 0});
  ExpectDarkLastLevelUp(LastLevelUpTrace(), false);
  EXPECT_EQ(Data::ending_enabled[2], 1);
}

TEST_F(RivalFight, FromTheLastHitToTheRiseThePlayersPuccoStaysInItsLevelUpInPlayAndAfterARestart) {
  // In play: the strike that beat the rival ends its second inside the level-up.
  LastHit(0);
  std::vector<Moment> trace = LastLevelUpTrace();
  ExpectDarkLastLevelUp(trace, true);
  ExpectHeldUntilTheRise(trace);

  // Killed half a second after the hit: the next start plays the dark last level-up from its start.
  NextCase();
  LastHit(1);
  Seconds(0.5f);
  Restart(false);
  Frames(1);
  trace = LastLevelUpTrace();
  ExpectDarkLastLevelUp(trace, false);
  ExpectHeldUntilTheRise(trace);
  EXPECT_EQ(Data::ending_enabled[3], 1);

  // A fight saved at health 0 goes the same way.
  NextCase();
  StartSaved({.line = 0, .enemy_enable = 1, .enemy_hp = 0});
  ExpectHeldUntilTheRise(LastLevelUpTrace());
}

// However the game stops once the rival is beaten, killed or closed, its next start leads to the
// line's last ending with no rival to hit again, and the last hit is counted once.
TEST_F(RivalFight, AStopAtAnyFrameOfTheLastLevelUpLeadsToTheLinesLastEndingWithoutAnotherHit) {
  // Seconds after the frame of the last hit: the strike's own second, the light going out, the
  // rise in the dark, the light back, the ending called and under way.
  const float stops[] = {0,     STEP,         0.5f,         1,      1 + STEP, 2.9f,          3.1f, 3.8f - STEP,
                         3.8f,  3.8f + STEP,  6,            9.2f,   13,       13.2f - STEP, 13.2f, 13.2f + STEP,
                         25};
  int n = 0;
  for (float stop : stops)
    for (bool killed : {true, false}) {
      const int line = n++ % 2;
      const int ending = line == 0 ? 2 : 3;
      SCOPED_TRACE(testing::Message() << (killed ? "killed " : "closed ") << stop << " s after the last hit, line " << line);
      LastHit(line);
      const int puccos = Data::total_pucco_count;
      Frames(static_cast<int>(stop / STEP + 0.5f));
      Restart(!killed);
      bool fight_again = false;
      const bool ended = FramesUntil(
          [&] {
            fight_again |= Data::enemy_enable == 1 || rival().sr->enabled || rival().running;
            return Data::ending_enabled[ending] == 1 && Data::level == 7;
          },
          15 * 60);
      EXPECT_TRUE(ended) << "the line's last ending is never reached";
      EXPECT_FALSE(fight_again) << "the rival came back";
      EXPECT_EQ(Data::ending_now, 1);
      EXPECT_EQ(Data::total_pucco_count, puccos) << "the last hit is counted once";
      NextCase();
    }
}

// The field's light goes out after the last hit: everything darkens with it, the beaten rival too,
// but the player's pucco and the glow behind it, which keep their own light until the light is
// back; then the book dims the player's pucco with the field. The strike's word ends with its second.
TEST_F(RivalFight, InTheDarkOnlyThePlayersPuccoAndItsGlowKeepTheirLightAndTheStrikesWordEndsWithItsSecond) {
  SpriteDraws drawn;
  platform.capture_renderer = &drawn;
  for (int line : {0, 1}) {
    SCOPED_TRACE(line);
    LastHit(line);
    // Line 1's form shouts its strike ("KABOOM!"); line 0's strikes in silence.
    if (line == 1) {
      ASSERT_NE(player().pucco_se->sprite, game::Textures::pucco_se_none) << "the strike's word shows";
    }
    bool book_seen = false;
    int dark_frames = 0;
    for (int f = 1; Data::ending_now == 0; ++f) {
      ASSERT_LT(f, 16 * 60);
      const float t = static_cast<float>(f) * STEP;
      SCOPED_TRACE(testing::Message() << t << " s after the hit");
      if (t > 10 && !book_seen) {
        // The light is back: the book dims the player's pucco with the rest of the field.
        Tap(GuiResources::icon_status->rect.left + 1, GuiResources::icon_status->rect.top + 1);
        ASSERT_NE(game_main().book, nullptr);
        engine::Device::CaptureScreenshot("look");
        Frames(1);
        const auto* body = drawn.Of(*player().sr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the player's pucco dims with the field";
        Tap(GuiResources::book_b_back->rect.left + 1, GuiResources::book_b_back->rect.top + 1);
        ASSERT_EQ(game_main().book, nullptr);
        book_seen = true;
        continue;
      }
      engine::Device::CaptureScreenshot("look");
      Frames(1);
      const float light = engine::RenderSettings::ambient_light.r;
      if (t > 1 + 2 * STEP) {
        ASSERT_EQ(player().pucco_se->sprite, game::Textures::pucco_se_none) << "the strike's word still shows";
      }
      if (const auto* enemy = drawn.Of(*rival().sr)) {
        ASSERT_EQ(enemy->color, rival().sr->color * (engine::Color{light, light, light, 1})) << "the beaten rival stays lit";
      }
      const auto* body = drawn.Of(*player().sr);
      const auto* glow = drawn.Of(*player().glow);
      ASSERT_NE(body, nullptr);
      if (light < 1) {
        ++dark_frames;
        EXPECT_EQ(body->color, (engine::Color{1, 1, 1, 1}));
        // Shown from the first dimming on, in its own light, and wider and taller than the creature.
        ASSERT_NE(glow, nullptr) << "no glow at light " << light;
        EXPECT_EQ(glow->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_GT(glow->w, body->w);
        EXPECT_GT(glow->h, body->h);
      } else {
        EXPECT_EQ(glow, nullptr) << "the glow stays after the light is back";
        EXPECT_EQ(body->color, (engine::Color{1, 1, 1, 1}));
      }
    }
    EXPECT_TRUE(book_seen);
    EXPECT_NEAR(static_cast<float>(dark_frames) * STEP, 9.2f - 3, 2 * STEP) << "dim from 3 s to 9.2 s";
    NextCase();
  }
}

// The book dims the field while it is open and gives back the light it found: in the last
// level-up's dark, closing it keeps the dark, and the light-up comes as usual.
TEST_F(RivalFight, TheBookClosedInTheLastLevelUpsDarkKeepsTheDark) {
  const auto tap_in = [&](const GuiResources::Slot<game::GuiUtils>& w) {
    ASSERT_TRUE(w);
    Tap(w->rect.left + 0.5f * w->rect.width, w->rect.top + 0.5f * w->rect.height);
  };
  struct Case {
    const char* what;
    float open_at, close_at;  // seconds after the last hit
  };
  const Case cases[] = {{"opened in the dark", 4.5f, 6}, {"opened before the light went", 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LastHit(0);
    Seconds(c.open_at);
    tap_in(GuiResources::icon_status);
    ASSERT_NE(game_main().book, nullptr);
    Seconds(c.close_at - c.open_at);
    ASSERT_EQ(engine::RenderSettings::ambient_light.r, c.open_at > 3.8f ? 0.5f : 0) << "the book's dim, or the dark over it";
    tap_in(GuiResources::book_b_back);
    ASSERT_EQ(game_main().book, nullptr);
    EXPECT_EQ(engine::RenderSettings::ambient_light, (engine::Color{0, 0, 0, 1})) << "the dark stays";
    ASSERT_TRUE(FramesUntil([&] { return Data::ending_now == 1; }, 10 * 60));
    EXPECT_EQ(engine::RenderSettings::ambient_light, (engine::Color{1, 1, 1, 1})) << "and the light comes back";
    NextCase();
  }
}
