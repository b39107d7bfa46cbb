// The herd through whole frames: timers across starts, taps on food puccos, meals.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::PuccoManager;

class FieldHerd : public test::FieldGameFixture {
 protected:
  int OnField() {
    int n = 0;
    for (auto s : herd().food_state) n += s != FOOD_STATE::CHARGE;
    return n;
  }
  void StoreTimer(int i, int64_t time, int64_t limit) {
    engine::Prefs::SetString(game::keys::FoodChargeTime(i), std::to_string(time));
    engine::Prefs::SetString(game::keys::FoodChargeLimit(i), std::to_string(limit));
  }
  engine::AudioSource& effects() { return *game_main().game_object().GetComponent<engine::AudioSource>(); }
};

}  // namespace

TEST_F(FieldHerd, FirstStartChargesEverySlotAndTheFoodComesInOneAFrame) {
  Start();
  Frames(1);
  int64_t started = herd().food_time[0];
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    EXPECT_EQ(herd().food_state[i], FOOD_STATE::CHARGE) << i;
    EXPECT_EQ(herd().food_time[i], started) << i;
    EXPECT_GE(herd().food_limit[i], 1) << i;
    EXPECT_LE(herd().food_limit[i], PuccoManager::CHARGE_SUB) << i;
    EXPECT_EQ(engine::Prefs::GetString(game::keys::FoodChargeTime(i)), std::to_string(started)) << i;
    EXPECT_FALSE(food(i).running) << i;
  }
  int seen = OnField();
  for (int f = 0; f < 61 * 60 && seen < PuccoManager::FOOD_MAX; ++f) {
    Frames(1);
    int now = OnField();
    ASSERT_LE(now - seen, 1) << "two food puccos came back in one frame";
    seen = now;
  }
  EXPECT_EQ(seen, PuccoManager::FOOD_MAX);
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    EXPECT_TRUE(food(i).running) << i;
    EXPECT_EQ(food(i).game_object().layer, 0) << i;
  }
}

TEST_F(FieldHerd, StoredTimersDecideAcrossRestartsPastOnesReturnInSlotOrder) {
  Start();
  const int64_t now = NowTicks();
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    if (i % 3 == 0) StoreTimer(i, now - 100 * TICKS_PER_SECOND, 10 * TICKS_PER_SECOND);
    else StoreTimer(i, now, 30 * TICKS_PER_SECOND);
  }
  engine::Prefs::Save();
  Restart();
  Frames(1);
  std::vector<int> order;
  for (int f = 0; f < 10; ++f) {
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i)
      if (herd().food_state[i] == FOOD_STATE::ENABLE && std::find(order.begin(), order.end(), i) == order.end())
        order.push_back(i);
    Frames(1);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 3, 6, 9}));

  // The future ones keep waiting through another start, and come once their time is up.
  Restart();
  Seconds(1);
  EXPECT_EQ(OnField(), 4);
  EXPECT_EQ(herd().food_time[1], now);
  EXPECT_EQ(herd().food_limit[1], 30 * TICKS_PER_SECOND);
  clock.Advance(30);
  Frames(10);
  EXPECT_EQ(OnField(), PuccoManager::FOOD_MAX);
}

TEST_F(FieldHerd, TapOnAWalkingFoodPuccoKnocksItDownWithTheAttackSound) {
  StartWithHerdBack();
  TapCreature(food(4));
  EXPECT_EQ(player().state, STATE::ATTACK);
  EXPECT_EQ(player().current_food, &food(4));
  ASSERT_TRUE(FramesUntil([&] { return food(4).state == STATE::DAMAGE; }, 60));
  EXPECT_EQ(effects().clip()->path, "sound/se_attack");
  EXPECT_TRUE(effects().IsPlaying());
  ASSERT_TRUE(FramesUntil([&] { return food(4).state == STATE::DOWN; }, 60));
  EXPECT_EQ(herd().food_state[4], FOOD_STATE::DOWN);
  EXPECT_NE(food(4).sr->sprite->name.find("down"), std::string::npos) << food(4).sr->sprite->name;
  EXPECT_EQ(food(4).game_object().layer, 0);
}

TEST_F(FieldHerd, QuickClicksKnockDownAndFeed) {
  StartWithHerdBack();
  int i = 0;
  engine::Vector2 at;
  while (i < PuccoManager::FOOD_MAX && !Aim(food(i), at)) ++i;
  ASSERT_LT(i, PuccoManager::FOOD_MAX) << "no food pucco within reach";
  QuickTapCreature(food(i));
  EXPECT_EQ(player().state, STATE::ATTACK);
  ASSERT_TRUE(FramesUntil([&] { return food(i).state == STATE::DOWN; }, 180));
  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
  const int exp_before = game::Data::exp;
  QuickTapCreature(food(i));
  ASSERT_TRUE(FramesUntil([&] { return game::Data::exp == exp_before + game::Data::PUCCO_EXP; }, 60));
}

TEST_F(FieldHerd, TapOnALyingFoodPuccoIsAMealThatCountsAndRecharges) {
  StartWithHerdBack();
  const int i = KnockDownReachable();
  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
  const int exp_before = game::Data::exp;
  TapCreature(food(i));
  ASSERT_TRUE(FramesUntil([&] { return game::Data::exp != exp_before; }, 60));
  EXPECT_EQ(game::Data::exp, exp_before + game::Data::PUCCO_EXP);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::PUCCO_EXP), game::Data::exp);
  EXPECT_EQ(effects().clip()->path, "sound/se_mix");
  EXPECT_FALSE(food(i).running);

  const int64_t eaten = NowTicks();
  ASSERT_TRUE(FramesUntil([&] { return herd().food_state[i] == FOOD_STATE::CHARGE; }, 70));
  EXPECT_NEAR(static_cast<double>(herd().food_time[i]), static_cast<double>(eaten), 1.1 * TICKS_PER_SECOND);
  EXPECT_GE(herd().food_limit[i], 60 * TICKS_PER_SECOND);
  EXPECT_LT(herd().food_limit[i], 120 * TICKS_PER_SECOND);

  // Both the experience and the timer were saved when they changed: a killed process keeps them.
  const int64_t limit = herd().food_limit[i];
  Restart(false);
  Frames(1);
  EXPECT_EQ(game::Data::exp, exp_before + game::Data::PUCCO_EXP);
  EXPECT_EQ(herd().food_limit[i], limit);
  Seconds(2);
  EXPECT_EQ(herd().food_state[i], FOOD_STATE::CHARGE);
}

TEST_F(FieldHerd, AFingerHeldOnALyingFoodPuccoOrdersTheMealOnceTheStrikeIsOver) {
  StartWithHerdBack();
  const int i = KnockDownReachable();
  ASSERT_EQ(player().state, STATE::ATTACK);
  const engine::Vector2 at = ScreenOf(food(i));
  engine::Input::FeedButton(true, at);
  Frames(1);
  EXPECT_NE(player().state, STATE::MIX) << "a meal is refused while the strike lasts";
  ASSERT_TRUE(FramesUntil([&] { return player().state == STATE::MIX; }, 120));
  engine::Input::FeedButton(false, at);
  Frames(1);
}

TEST_F(FieldHerd, AtLevelSevenTapsOnTheFieldOrderNothing) {
  StartWithHerdBack([] { engine::Prefs::SetInt(game::keys::PUCCO_LEVEL, 7); });
  STATE before = food(1).state;
  TapCreature(food(1));
  Frames(5);
  EXPECT_EQ(player().current_food, nullptr);
  EXPECT_NE(player().state, STATE::ATTACK);
  EXPECT_NE(food(1).state, STATE::DAMAGE);
  EXPECT_TRUE(before == STATE::MOVE || before == STATE::STAY);
}
