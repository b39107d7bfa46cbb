// The rewarded-video callbacks of the shell reach the controller's icon flag and the herd.
#include <gtest/gtest.h>

#include "game/flow/manager.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

namespace keys = game::keys;
using game::PuccoManager;

class VideoCallbacks : public test::FieldGameFixture {
 protected:
  // Level 1 with room in the gauge, so a video restore may be offered.
  void StartAtLevelOne() {
    Start();
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, 1);
    engine::Prefs::Save();
    Restart();
    Frames(1);
  }
  void Send(const char* callback) { scene().SendMessage("Manager", callback, ""); }
};

}  // namespace

TEST_F(VideoCallbacks, LoadedThenPlayedShowsTheIconThenRestoresTheChargingHerdAndSaves) {
  StartAtLevelOne();
  clock.Advance(61);
  ASSERT_TRUE(FramesUntil([&] { return herd().food_state[9] == FOOD_STATE::ENABLE; }, 20));
  const int eaten = KnockDownReachable();
  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
  TapCreature(food(eaten));
  ASSERT_TRUE(FramesUntil([&] { return herd().food_state[eaten] == FOOD_STATE::CHARGE; }, 120));
  ASSERT_TRUE(FramesUntil([&] { return player().state == STATE::MOVE; }, 120));
  const int lying = KnockDownReachable(eaten + 1);
  const int64_t eaten_time = herd().food_time[eaten];

  herd().check_reward = true;  // the herd asked for a video
  Send("videoAdLoaded");
  Frames(2);
  EXPECT_TRUE(game_main().reward_icon_enabled);

  Send("videoAdPlayed");
  EXPECT_FALSE(game_main().reward_icon_enabled);
  EXPECT_FALSE(herd().check_reward);
  EXPECT_EQ(herd().food_time[eaten], 1);
  EXPECT_EQ(engine::Prefs::GetString(keys::FoodChargeTime(eaten)), "1");
  EXPECT_EQ(herd().food_state[lying], FOOD_STATE::DOWN) << "a lying food pucco is left as it is";
  EXPECT_NE(herd().food_time[lying], 1);
  EXPECT_NE(eaten_time, 1);
  Frames(1);
  EXPECT_EQ(herd().food_state[eaten], FOOD_STATE::ENABLE);

  // The restore was saved: a killed process still has it.
  Restart(false);
  EXPECT_EQ(engine::Prefs::GetString(keys::FoodChargeTime(eaten)), "1");
}

TEST_F(VideoCallbacks, AFailureClearsTheRequestAndHidesTheIcon) {
  struct Case {
    const char* answer;
    bool restores;
  };
  // A played video is the contrast: the same frames are enough for it to bring the herd back.
  const Case cases[] = {{"videoAdFailedToLoad", false}, {"videoAdFailedToPlay", false}, {"videoAdPlayed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Level 1 with every food pucco a full minute away.
    Start();
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, 1);
    const std::string now = std::to_string(NowTicks());
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
      engine::Prefs::SetString(keys::FoodChargeTime(i), now);
      engine::Prefs::SetString(keys::FoodChargeLimit(i), std::to_string(PuccoManager::CHARGE_MAX));
    }
    Restart();
    Frames(1);
    herd().check_reward = true;
    Send("videoAdLoaded");
    ASSERT_TRUE(game_main().reward_icon_enabled);
    Send(c.answer);
    EXPECT_FALSE(game_main().reward_icon_enabled);
    EXPECT_FALSE(herd().check_reward);
    Frames(PuccoManager::FOOD_MAX + 1);
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
      EXPECT_EQ(herd().food_state[i], c.restores ? FOOD_STATE::ENABLE : FOOD_STATE::CHARGE) << "slot " << i;
      EXPECT_EQ(engine::Prefs::GetString(keys::FoodChargeTime(i)) == now, !c.restores) << "slot " << i;
    }
    game.reset();
  }
}

TEST_F(VideoCallbacks, AtLevelZeroTheHerdHidesTheIconAgainInTheNextFrame) {
  Start();
  Frames(1);
  Send("videoAdLoaded");
  EXPECT_TRUE(game_main().reward_icon_enabled);
  Frames(1);
  EXPECT_FALSE(game_main().reward_icon_enabled);
}
