// Level-ups through whole frames: a meal fills the gauge, the field darkens,
// the old form blinks, the new one shows, and the game goes on (or branches at level 6).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/device/screen.h"
#include "game/creatures/pucco_another.h"
#include "game/creatures/pucco_enemy.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
namespace keys = game::keys;

// What a player sees and hears in one frame of a level-up.
struct Moment {
  std::string sprite;  // resource path of the player's picture, empty when hidden
  engine::Vector3 scale;
  float tint;
  bool music;
  float camera;
  game::Pucco::STATE state;
};

class LevelUps : public test::FieldGameFixture {
 protected:
  void StartAt(int level, int exp, int line, std::array<int, 4> endings = {}) {
    StartWithHerdBack([&] {
      engine::Prefs::SetInt(keys::PUCCO_LEVEL, level);
      engine::Prefs::SetInt(keys::PUCCO_EXP, exp);
      engine::Prefs::SetInt(keys::PUCCO_TYPE, line);
      for (int e = 0; e < 4; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), endings[e]);
    });
  }
  // Knocks a food pucco down and lets the strike end; returns its slot.
  int KnockDownForMeal(int first = 0) {
    const int i = KnockDownReachable(first);
    EXPECT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
    return i;
  }
  // Orders the meal of a lying food pucco, with every frame from now on on the tape.
  void OrderMeal(int i) {
    TapTaped(ScreenOf(food(i)));
    EXPECT_TRUE(player().current_food == &food(i) || player().next_food[0] == &food(i)) << "meal refused";
  }
  // A tap (bottom-left pixels) whose frames go on the tape.
  void TapTaped(engine::Vector2 at) {
    if (tape_.empty()) StartTape();
    engine::Input::FeedButton(true, at);
    Step();
    engine::Input::FeedButton(false, at);
    Step();
  }
  void StartTape() {
    tape_.clear();
    tape_.push_back({Data::level, Now()});
  }
  void Step() {
    Frames(1);
    tape_.push_back({Data::level, Now()});
  }
  // What was seen from the frame in which the level rose from `from` until the creature was handed back.
  std::vector<Moment> RiseTrace(int from, int max_seconds = 12) {
    for (int f = 0; f < 60 * max_seconds; ++f) {
      if (Data::level != from && player().state != STATE::LEVEL_UP) break;
      Step();
    }
    std::vector<Moment> trace;
    for (const Taped& t : tape_)
      if (t.level != from) trace.push_back(t.seen);
    EXPECT_FALSE(trace.empty()) << "no rise";
    tape_.clear();
    return trace;
  }
  Moment Now() {
    const engine::SpriteRenderer* sr = player().sr;
    return {sr->sprite ? sr->sprite->texture->path : "", player().transform().local_scale, game_main().back->color.r,
            music().IsPlaying(), scene().main_camera()->orthographic_size, player().state};
  }
  // Seconds into the rise of the first recorded frame that shows `seen`; -1 when none does.
  static float FirstTime(const std::vector<Moment>& trace, const std::function<bool(const Moment&)>& seen) {
    for (size_t f = 0; f < trace.size(); ++f)
      if (seen(trace[f])) return static_cast<float>(f) * STEP;
    return -1;
  }
  static float Length(const std::vector<Moment>& trace) { return static_cast<float>(trace.size() - 1) * STEP; }

  engine::AudioSource& music() { return *game_main().bgm->GetComponent<engine::AudioSource>(); }
  game::PuccoAnother& wanderer() { return Find<game::PuccoAnother>(); }

  // Two taps on the middle of the question's button, as a player answers.
  void Answer(bool yes) {
    const auto& button = yes ? game::GuiResources::query_yes : game::GuiResources::query_no;
    ASSERT_TRUE(button.has_value());
    const engine::Rect r = button->rect;
    const engine::Vector2 at{r.left + 0.5f * r.width, engine::Screen::height - (r.top + 0.5f * r.height)};
    TapTaped(at);
    EXPECT_EQ(Data::level, 0) << "one tap answers nothing";
    TapTaped(at);
  }

  // The next case of a table starts a fresh game in a folder of its own.
  void NextCase() {
    game.reset();
    tape_.clear();
    folders_.push_back(std::make_unique<test::TempDir>());
    options.data_dir = folders_.back()->path.string();
  }

  // Every wait ends in the first frame that reaches it, so each cue falls on its frame.
  static constexpr float FRAME = 0.5f * STEP;

 private:
  struct Taped {
    int level;
    Moment seen;
  };
  std::vector<Taped> tape_;
  std::vector<std::unique_ptr<test::TempDir>> folders_;
};

}  // namespace

TEST_F(LevelUps, AnOrdinaryRiseDarkensBlinksShowsTheNewFormAndWandersAgainAfterSixPointNineSeconds) {
  StartAt(1, Data::LEVEL_EXP[2] - Data::PUCCO_EXP, 0);
  OrderMeal(KnockDownForMeal());
  std::vector<Moment> trace = RiseTrace(1);

  const std::string old_walk = "img/a_pucco_1_2/pucco_2_walk_1";
  const std::string new_walk = "img/a_pucco_1_3/pucco_3_walk_1";
  struct Cue {
    const char* what;
    std::function<bool(const Moment&)> seen;
    float at;
  };
  const Cue cues[] = {
      {"music gone", [](const Moment& m) { return !m.music; }, 0.5f},
      {"darkest", [](const Moment& m) { return m.tint == 0.4f; }, 1.2f},
      {"first blink", [](const Moment& m) { return m.sprite.empty() && m.scale.x == 0; }, 3.3f},
      {"new form", [&](const Moment& m) { return m.sprite == new_walk; }, 4.7f},
      {"music back", [&](const Moment& m) { return m.sprite == new_walk && m.music; }, 5.7f},
      {"lit", [&](const Moment& m) { return m.sprite == new_walk && m.tint == 1; }, 5.9f},
  };
  for (const Cue& c : cues) EXPECT_NEAR(FirstTime(trace, c.seen), c.at, FRAME) << c.what;
  EXPECT_NEAR(Length(trace), 6.9f, FRAME);
  // The old form, then nine blink poses of 0.1 s, hidden and old in turn, and the old form holds half a second.
  EXPECT_EQ(trace[static_cast<size_t>(3.25f / STEP)].sprite, old_walk);
  EXPECT_EQ(trace[static_cast<size_t>(3.45f / STEP)].sprite, old_walk);
  EXPECT_EQ(trace[static_cast<size_t>(4.15f / STEP)].sprite, "");
  EXPECT_EQ(trace[static_cast<size_t>(4.6f / STEP)].sprite, old_walk);
  for (const Moment& m : trace) EXPECT_EQ(m.camera, 8) << "line 0 never widens the view";

  EXPECT_EQ(player().level, 2);
  // The gauge starts again for the new level and runs up to what the meal carried over.
  using game::GuiResources;
  ASSERT_TRUE(GuiResources::energy_gauge && GuiResources::energy_num);
  EXPECT_EQ(GuiResources::energy_gauge->GAUGE_MAX, Data::LEVEL_EXP[3]);
  EXPECT_EQ(GuiResources::energy_gauge->next_gauge, Data::exp);
  EXPECT_EQ(GuiResources::energy_num->next_number, Data::exp);
  EXPECT_EQ(player().state, STATE::STAY);
  EXPECT_EQ(player().current_food, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return player().state == STATE::MOVE; }, 5 * 60)) << "wanders after its pause";

  // The next fill rises at once, with no question.
  Data::exp = Data::LEVEL_EXP[3] - Data::PUCCO_EXP;
  OrderMeal(KnockDownForMeal(1));
  ASSERT_TRUE(FramesUntil([&] { return Data::level == 3; }, 120));
  EXPECT_FALSE(game_main().query_wait);
}

TEST_F(LevelUps, ARiseDuringQueuedMealsGoesOnToTheNextMeal) {
  StartAt(2, Data::LEVEL_EXP[3] - Data::PUCCO_EXP, 1);
  // The one knocked down first lies farther off, so the rush to it leaves time to order the second.
  const int first = KnockDownForMeal();
  const int second = KnockDownForMeal(first + 1);
  OrderMeal(first);
  OrderMeal(second);
  ASSERT_EQ(player().next_food[0], &food(second)) << "queued while rushing to the first";

  std::vector<Moment> trace = RiseTrace(2);
  EXPECT_NEAR(Length(trace), 6.9f, FRAME);
  EXPECT_EQ(player().state, STATE::MIX);
  EXPECT_EQ(player().current_food, &food(second));
  const int exp = Data::exp;
  ASSERT_TRUE(FramesUntil([&] { return food(second).state == STATE::MIX; }, 120)) << "the queued meal is eaten";
  EXPECT_EQ(Data::exp, exp + Data::PUCCO_EXP);
  EXPECT_EQ(Data::level, 3);
}

TEST_F(LevelUps, TheFirstRiseAsksOnceShowsTheTransformationAndTheOtherLineWalksOff) {
  struct Case {
    bool yes;
    int line;
    const char* new_walk;
    const char* wanderer_walk;
  };
  const Case cases[] = {
      {false, 0, "img/a_pucco_1_2/pucco_2_walk_1", "img/a_pucco_2_2/pucco_2_walk_"},
      {true, 1, "img/a_pucco_2_2/pucco_2_walk_1", "img/a_pucco_1_2/pucco_2_walk_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    StartAt(0, Data::LEVEL_EXP[1] - Data::PUCCO_EXP, 0);
    const int meal = KnockDownForMeal();
    OrderMeal(meal);
    ASSERT_TRUE(FramesUntil([&] { return game_main().SHOW_FIRST_QUERY; }, 6 * 60));
    EXPECT_EQ(Data::level, 0);
    EXPECT_EQ(Data::exp, Data::LEVEL_EXP[1] - Data::PUCCO_EXP) << "the meal waits for the answer";
    Answer(c.yes);
    EXPECT_EQ(Data::pucco_type, c.line);

    // Recorded on by hand from the rise: the wanderer's start is read in the frame it sets off.
    std::vector<Moment> trace = RiseTrace(0, 0);
    engine::Vector3 player_at{}, wanderer_from{};
    std::string wanderer_walk;
    bool left = false;
    while (player().state == STATE::LEVEL_UP && trace.size() < 10 * 60) {
      Frames(1);
      trace.push_back(Now());
      if (!left && wanderer().running) {
        left = true;
        player_at = player().transform().position();
        wanderer_from = wanderer().transform().position();
        EXPECT_TRUE(wanderer().sr->enabled);
      } else if (left && wanderer_walk.empty() && wanderer().sr->sprite) {
        wanderer_walk = wanderer().sr->sprite->texture->path;
      }
    }
    ASSERT_TRUE(left) << "the wanderer never set off";

    const auto trans = [](const Moment& m) { return m.sprite == "img/a_pucco_1/pucco_trans"; };
    EXPECT_EQ(trace[static_cast<size_t>(3.25f / STEP)].sprite, "img/a_pucco_1/pucco_1_walk_1")
        << "the old form is the food puccos' frame";
    EXPECT_NEAR(FirstTime(trace, [](const Moment& m) { return m.sprite.empty(); }), 3.3f, FRAME) << "blinking";
    EXPECT_NEAR(FirstTime(trace, trans), 4.2f, FRAME);
    const Moment& shown = trace[static_cast<size_t>(4.3f / STEP)];
    EXPECT_TRUE(trans(shown));
    EXPECT_FLOAT_EQ(std::fabs(shown.scale.x), 0.95f);
    EXPECT_FLOAT_EQ(shown.scale.y, 0.83f);
    EXPECT_EQ(trace[static_cast<size_t>(4.55f / STEP)].sprite, "") << "the picture blinks";
    EXPECT_NEAR(FirstTime(trace, [&](const Moment& m) { return m.sprite == c.new_walk; }), 5.4f, FRAME);
    EXPECT_NEAR(Length(trace), 7.6f, FRAME);
    EXPECT_FLOAT_EQ(wanderer_from.x, player_at.x) << "it leaves from the player's spot";
    EXPECT_FLOAT_EQ(wanderer_from.y, player_at.y);

    EXPECT_EQ(player().level, 1);
    EXPECT_EQ(Data::exp, 0);
    EXPECT_EQ(herd().food_state[meal], FOOD_STATE::CHARGE);
    EXPECT_EQ(wanderer_walk.rfind(c.wanderer_walk, 0), 0u) << wanderer_walk;
    ASSERT_TRUE(FramesUntil([&] { return !wanderer().running; }, 10 * 60)) << "it walks off the field";
    EXPECT_FALSE(wanderer().sr->enabled);

    // Asked once: the next fill rises at once.
    Data::exp = Data::LEVEL_EXP[2] - Data::PUCCO_EXP;
    OrderMeal(KnockDownForMeal(meal + 1));
    ASSERT_TRUE(FramesUntil([&] { return Data::level == 2; }, 120));
    EXPECT_FALSE(game_main().query_wait);
    EXPECT_FALSE(game_main().SHOW_FIRST_QUERY);
    NextCase();
  }
}

TEST_F(LevelUps, LineOneWidensTheViewByOneUnitFromLevelFourToFiveAndLineZeroDoesNot) {
  struct Case {
    int line;
    std::vector<float> sizes;
    float length;
  };
  const Case cases[] = {
      {1, {8, 8.2f, 8.4f, 8.6f, 8.8f, 9}, 7.15f},
      {0, {8}, 6.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StartAt(4, Data::LEVEL_EXP[5] - Data::PUCCO_EXP, c.line);
    OrderMeal(KnockDownForMeal());
    std::vector<Moment> trace = RiseTrace(4);
    std::vector<float> sizes;
    std::vector<float> times;
    for (size_t f = 0; f < trace.size(); ++f)
      if (sizes.empty() || trace[f].camera != sizes.back()) {
        sizes.push_back(trace[f].camera);
        times.push_back(static_cast<float>(f) * STEP);
      }
    ASSERT_EQ(sizes.size(), c.sizes.size());
    for (size_t k = 0; k < sizes.size(); ++k) EXPECT_FLOAT_EQ(sizes[k], c.sizes[k]) << k;
    for (size_t k = 1; k < times.size(); ++k) EXPECT_NEAR(times[k], 3.2f + 0.05f * static_cast<float>(k - 1), FRAME) << k;
    EXPECT_EQ(trace.back().camera, c.sizes.back()) << "exactly one unit, as a start at level 5 gives";
    EXPECT_NEAR(Length(trace), c.length, FRAME);
    NextCase();
  }
}

TEST_F(LevelUps, AtLevelSixTheStoryEndsCallsTheRivalOrAsksTheLastQuestion) {
  struct Case {
    const char* what;
    int line;
    std::array<int, 4> endings;
    bool ended, rival, asked;
  };
  const Case cases[] = {
      {"first ending of line 0", 0, {0, 0, 0, 0}, true, false, false},
      {"the rival of line 1", 1, {1, 1, 0, 0}, false, true, false},
      {"line 1 knows its rival ending", 1, {1, 1, 0, 1}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(5, Data::LEVEL_EXP[6] - Data::PUCCO_EXP, c.line, c.endings);
    OrderMeal(KnockDownForMeal());
    RiseTrace(5);
    EXPECT_EQ(player().level, 6);
    Frames(1);
    EXPECT_EQ(Data::ending_enabled[c.line], c.ended ? 1 : c.endings[c.line]);
    EXPECT_EQ(Data::ending_now, c.ended ? 1 : 0);
    EXPECT_EQ(game_main().ENDING, c.ended) << "the ending plays";
    EXPECT_FALSE(game_main().no_mix) << "mixing stops when an ending is over";
    EXPECT_EQ(Data::enemy_enable, c.rival ? 1 : 0);
    EXPECT_EQ(Find<game::PuccoEnemy>().appear, c.rival) << "the rival walks in";
    if (c.rival) {
      EXPECT_EQ(Data::enemy_hp, Data::ENEMY_HP_MAX);
      // A meal at the rival's level gathers power, not experience.
      const int exp = Data::exp;
      const int meal = KnockDownForMeal(1);
      OrderMeal(meal);
      ASSERT_TRUE(FramesUntil([&] { return food(meal).state == STATE::MIX; }, 120));
      EXPECT_EQ(Data::power, Data::POWER_EXP);
      EXPECT_EQ(Data::exp, exp);
      ASSERT_TRUE(game::GuiResources::power_gauge);
      EXPECT_EQ(game::GuiResources::power_gauge->next_gauge, Data::POWER_EXP) << "the power gauge runs to it";
    }
    Seconds(4.3f);
    EXPECT_EQ(game_main().SHOW_LAST_QUERY, c.asked);
    NextCase();
  }
}

// The view a start shows is the one the level-ups left in play, level by level on both lines;
// the last rise, after the rival, keeps it.
TEST_F(LevelUps, AStartShowsTheViewPlayLeftAtEveryLevelOfBothLines) {
  const std::array<int, 4> endings = {1, 1, 0, 0};
  for (int line : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "line " << line);
    std::array<float, Data::LEVEL_MAX> in_play{};
    StartAt(0, 0, line, endings);
    in_play[0] = scene().main_camera()->orthographic_size;
    for (int level = 1; level <= 6; ++level) {
      Data::exp = Data::LEVEL_EXP[level] - Data::PUCCO_EXP;
      herd().UpdateExp(true);
      ASSERT_TRUE(FramesUntil([&] { return player().level == level && player().state != STATE::LEVEL_UP; }, 10 * 60))
          << "no rise to " << level;
      in_play[level] = scene().main_camera()->orthographic_size;
    }
    herd().LastLevelUp();  // what the rival's defeat calls
    ASSERT_TRUE(FramesUntil([&] { return Data::ending_now == 1; }, 15 * 60)) << "no rise to 7";
    in_play[7] = scene().main_camera()->orthographic_size;
    EXPECT_EQ(in_play[7], in_play[6]);
    for (int level = 0; level < Data::LEVEL_MAX; ++level) {
      NextCase();
      StartAt(level, 0, line, endings);
      EXPECT_EQ(scene().main_camera()->orthographic_size, in_play[level]) << "at level " << level;
    }
    NextCase();
  }
}

// Meals queued before the first question opens still fill the gauge one by one; the question
// darkens the field and opens once, however many there are.
TEST_F(LevelUps, TheFirstQuestionOpensOnceWithManyMealsQueued) {
  StartAt(0, Data::LEVEL_EXP[1] - Data::PUCCO_EXP, 0);
  std::vector<int> meals;
  while (meals.size() < 5 && (meals.empty() || meals.back() + 1 < game::PuccoManager::FOOD_MAX))
    meals.push_back(KnockDownForMeal(meals.empty() ? 0 : meals.back() + 1));
  ASSERT_EQ(meals.size(), 5u) << "too few food puccos within reach";
  // Ordered faster than the rush to the first: each tap reaches the herd manager as the pick passes it on.
  for (int i : meals) EXPECT_TRUE(herd().TouchFoodPucco(&food(i).game_object())) << "meal " << i << " refused";
  ASSERT_EQ(player().next_food[3], &food(meals[4]));
  int preparations = 0;
  bool preparing = false;
  for (int f = 0; f < 15 * 60; ++f) {
    Frames(1);
    if (game_main().query_wait && !preparing) ++preparations;
    preparing = game_main().query_wait;
  }
  EXPECT_TRUE(game_main().SHOW_FIRST_QUERY);
  EXPECT_EQ(preparations, 1) << "the question was prepared again";
  for (int i : meals) EXPECT_EQ(herd().food_state[static_cast<size_t>(i)], FOOD_STATE::CHARGE) << "slot " << i << " eaten";
  EXPECT_EQ(Data::level, 0) << "waiting for the answer";
}
