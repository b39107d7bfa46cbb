// The food herd: real-time timers in the store, the lying counter, the video restore.
#include <vector>

#include "engine/core/log.h"

#include "tests/game/creatures/field_fixture.h"

namespace test {
namespace {

using game::Data;

class FoodHerd : public CreatureField {
 protected:
  // Returns a reference, so a test can plant a timer before the herd runs and read back what the
  // herd stored.
  std::string& StoredTime(int i) { return store.strings["FOOD_CHARGE_TIME_" + std::to_string(i)]; }
  std::string& StoredLimit(int i) { return store.strings["FOOD_CHARGE_LIMIT_" + std::to_string(i)]; }
  // Slots that came onto the field in each of the next `n` frames, in order.
  std::vector<std::vector<int>> Returns(int n) {
    std::vector<std::vector<int>> out;
    for (int f = 0; f < n; ++f) {
      // A copy of the states before the frame. Only a change from CHARGE to ENABLE counts as a
      // return, so a lying creature that gets up is not listed.
      auto before = am->food_state;
      Frames(1);
      std::vector<int> now;
      for (int i = 0; i < PuccoManager::FOOD_MAX; ++i)
        if (before[i] == FOOD_STATE::CHARGE && am->food_state[i] == FOOD_STATE::ENABLE) now.push_back(i);
      // Empty frames are kept too, so that index k in the result is the k-th frame.
      out.push_back(now);
    }
    return out;
  }
};

TEST_F(FoodHerd, AFirstStartChargesEverySlotAndTheyEnterOneAtATime) {
  // The virtual clock moves only when frames run, so the stored start times can be compared with
  // this one exactly.
  int64_t start = Now();
  RunHerd();
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    EXPECT_EQ(am->food_state[i], FOOD_STATE::CHARGE);
    EXPECT_FALSE(foods[i]->running);
    EXPECT_EQ(foods[i]->food_id, i);
    EXPECT_EQ(StoredTime(i), std::to_string(start));
    EXPECT_GE(am->food_limit[i], 1);
    EXPECT_LE(am->food_limit[i], PuccoManager::CHARGE_SUB);
    EXPECT_EQ(StoredLimit(i), std::to_string(am->food_limit[i]));
  }
  int entered = 0;
  // 61 * 60 frames of 1/60 s are 61 seconds, one second more than the minute in which all slots
  // must be back.
  for (const auto& frame : Returns(61 * 60)) {
    ASSERT_LE(frame.size(), 1u);
    entered += static_cast<int>(frame.size());
  }
  EXPECT_EQ(entered, PuccoManager::FOOD_MAX) << "everyone is back within a minute";
  for (Pucco* f : foods) EXPECT_TRUE(f->running && f->game_object().layer == 0);
}

TEST_F(FoodHerd, StoredTimersInThePastReturnInSlotOrderAndFutureOnesWaitAcrossARestart) {
  const std::vector<int> past = {1, 4, 8};
  int64_t now = Now();
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    bool gone = std::find(past.begin(), past.end(), i) != past.end();
    StoredTime(i) = std::to_string(gone ? now - 100 * TICKS_PER_SECOND : now);
    // The slots in the past started 100 s ago with a limit of 1 s, so they are due at once. The
    // others start now and wait 30 s plus their slot number in seconds: slot 0 is due after 30 s,
    // slot 2 after 32 s.
    StoredLimit(i) = std::to_string((gone ? 1 : 30 + i) * TICKS_PER_SECOND);
  }
  for (int process = 0; process < 2; ++process) {
    if (process == 1) {
      NewProcess();
      // Statics outlive the rebuilt scene, so they are reset by hand; the second run then has only
      // the store to go by.
      Data::Reset();
    }
    RunHerd();
    auto frames = Returns(60);
    EXPECT_EQ(frames[0], std::vector<int>{1});
    EXPECT_EQ(frames[1], std::vector<int>{4});
    EXPECT_EQ(frames[2], std::vector<int>{8});
    for (int f = 3; f < 60; ++f) EXPECT_TRUE(frames[f].empty()) << "frame " << f;
    EXPECT_EQ(StoredTime(0), std::to_string(now)) << "a stored timer is kept, not restarted";
  }
  // The others return when their own time comes, the nearest first.
  FramesUntil([&] { return am->food_state[0] == FOOD_STATE::ENABLE; }, 40 * 60);
  EXPECT_GE(Now(), now + 30 * TICKS_PER_SECOND);
  // Slot 2 is due two seconds after slot 0 and so must still be recharging here.
  EXPECT_EQ(am->food_state[2], FOOD_STATE::CHARGE);
}

TEST_F(FoodHerd, AnUnreadableStoredTimerIsReportedAndChargedAfresh) {
  StoredTime(2) = "12abc";
  StoredLimit(2) = "-5";
  RunHerd();
  EXPECT_EQ(am->food_state[2], FOOD_STATE::CHARGE);
  // Both stored values are refused together, and the slot starts a new recharge from the current
  // time, as on a first start.
  EXPECT_EQ(StoredTime(2), std::to_string(Now()));
  EXPECT_GE(am->food_limit[2], 1);
  int reported = 0;
  for (const std::string& line : engine::Log::Recent()) reported += line.find("FOOD_CHARGE_TIME_2") != std::string::npos;
  EXPECT_EQ(reported, 1);
}

TEST_F(FoodHerd, ALyingFoodPuccoGetsUpOnThe1000thFrameUnlessBeingEaten) {
  RunHerdOnField();
  foods[2]->Damage();
  // The count starts with the knock itself, not when the creature comes to lie: one frame short of
  // RESTORE_MAX it is still down, and the next frame raises it.
  Frames(PuccoManager::RESTORE_MAX - 1);
  EXPECT_EQ(am->food_state[2], FOOD_STATE::DOWN);
  EXPECT_EQ(foods[2]->state, STATE::DOWN);
  Frames(1);
  EXPECT_EQ(am->food_state[2], FOOD_STATE::ENABLE);
  EXPECT_TRUE(foods[2]->running);
  EXPECT_NE(foods[2]->state, STATE::DOWN);
  EXPECT_EQ(am->down_count[2], 0);

  foods[5]->Damage();
  FramesUntil([&] { return foods[5]->state == STATE::DOWN; }, 120);
  ASSERT_TRUE(am->TouchFoodPucco(&foods[5]->game_object()));
  FramesUntil([&] { return foods[5]->state == STATE::MIX; }, 300);
  ASSERT_EQ(foods[5]->state, STATE::MIX);
  // Two more frames bring the counter to RESTORE_MAX, and five are run, so the limit passes during
  // the meal. The creature must not get up then; the end of the meal sends the slot to recharge.
  am->down_count[5] = PuccoManager::RESTORE_MAX - 2;  // the meal spans the 1000th frame
  Frames(5);
  EXPECT_EQ(am->food_state[5], FOOD_STATE::DOWN);
  EXPECT_FALSE(foods[5]->running);
  FramesUntil([&] { return am->food_state[5] != FOOD_STATE::DOWN; }, 120);
  EXPECT_EQ(am->food_state[5], FOOD_STATE::CHARGE);
}

TEST_F(FoodHerd, TapsOnRechargingOrLyingFoodAfterAnEndingOrderNothing) {
  RunHerd();
  EXPECT_FALSE(am->TouchFoodPucco(&foods[0]->game_object())) << "recharging";
  EXPECT_EQ(main->current_food, nullptr);
  am->RestorePucco();
  // Slots return one per frame, so a full herd needs FOOD_MAX frames.
  Frames(PuccoManager::FOOD_MAX);
  foods[1]->Damage();
  FramesUntil([&] { return foods[1]->state == STATE::DOWN; }, 120);
  game_main->no_mix = true;
  EXPECT_FALSE(am->TouchFoodPucco(&foods[1]->game_object()));
  EXPECT_EQ(main->current_food, nullptr);
}

TEST_F(FoodHerd, RestoreShortensOnlyRechargesAndTheyReturnOnePerFrame) {
  RunHerd();
  FramesUntil([&] { return EnabledCount() == PuccoManager::FOOD_MAX; }, 61 * 60);
  foods[3]->Damage();
  am->Charge(6, PuccoManager::CHARGE_MAX);
  am->Charge(9, PuccoManager::CHARGE_MAX);
  // Copied by value, because StoredLimit returns a reference into the store and would show a later
  // change on both sides of the comparison.
  std::string limit_6 = StoredLimit(6);
  am->RestorePucco();
  // Only the start time is rewritten. Set to tick 1 it lies so far back that the unchanged limit
  // has long run out, and the slot is due on the next frames.
  EXPECT_EQ(StoredTime(6), "1");
  EXPECT_EQ(StoredLimit(6), limit_6);
  EXPECT_EQ(StoredTime(9), "1");
  EXPECT_NE(StoredTime(0), "1") << "on the field: untouched";
  EXPECT_EQ(am->food_state[3], FOOD_STATE::DOWN);
  auto frames = Returns(3);
  EXPECT_EQ(frames[0], std::vector<int>{6});
  EXPECT_EQ(frames[1], std::vector<int>{9});
}

// A meal is worth 3 points. At level 1, 37 + 3 = 40 fills the bar, so the level becomes 2 and the
// points return to 0. At level 0, 27 + 3 fills it too, but without force the call returns false
// and leaves level, points and store as they were.
TEST_F(FoodHerd, UpdateExpAddsAMealOrRisesAndTheFirstFillWaitsForTheQuestion) {
  struct Case {
    int level, exp;
    bool force;
    bool gained;
    int level_after, exp_after;
    bool written;
  };
  const Case cases[] = {
      {1, 0, false, false, 1, 3, true},    // an ordinary meal
      {0, 27, false, false, 0, 27, false}, // the first fill asks for the line first
      {0, 27, true, true, 1, 0, true},     // the answer's forced rise
      {1, 37, false, true, 2, 0, true},    // a later fill rises at once
  };
  RunHerd();
  for (const Case& c : cases) {
    // The level is held both in Data and in the player's pucco, so both are set to keep them in
    // step.
    Data::level = main->level = c.level;
    Data::exp = c.exp;
    int count = Data::total_pucco_count;
    // Erased so that a value written by the previous case cannot pass for one written by this
    // case.
    store.ints.erase("PUCCO_EXP");
    EXPECT_EQ(am->UpdateExp(c.force), c.gained) << "level " << c.level << " exp " << c.exp;
    EXPECT_EQ(Data::level, c.level_after);
    EXPECT_EQ(Data::exp, c.exp_after);
    EXPECT_EQ(Data::total_pucco_count, count + 1) << "every meal is counted";
    // Looked up with find, since the index operator would create the missing key and make it look
    // written.
    auto stored = store.ints.find("PUCCO_EXP");
    EXPECT_EQ(stored != store.ints.end(), c.written);
    EXPECT_EQ(stored == store.ints.end() ? c.exp_after : stored->second, c.exp_after);
  }
}

TEST_F(FoodHerd, AnEmptyFieldAsksForOneRewardedVideo) {
  RunHerd();
  Data::level = 1;
  main->level = 1;
  // All slots are still recharging, so the field is empty. The first call sends the request and
  // the second finds check_reward set; both return false.
  EXPECT_FALSE(am->ShowVideoReward());
  EXPECT_FALSE(am->ShowVideoReward());
  int asked = 0;
  for (const auto& call : engine::Device::native_calls) asked += call.method == "loadVideo";
  EXPECT_EQ(asked, 1) << "not again until an answer clears check_reward";
  EXPECT_TRUE(am->check_reward);
  am->RestorePucco();
  // One frame brings back one creature, which is enough for the call to return true.
  Frames(1);
  EXPECT_TRUE(am->ShowVideoReward());

  main->level = 0;
  // Cleared by hand, so that finding it false at the end shows that no new request was made.
  // PuccoStop takes the herd off the field first, which leaves the level as the reason.
  am->check_reward = false;
  am->PuccoStop();
  EXPECT_FALSE(am->ShowVideoReward());
  EXPECT_FALSE(am->check_reward) << "nothing is offered at level 0";
}

TEST_F(FoodHerd, TheRewardIconIsHiddenWhileNoVideoMayBeOffered) {
  struct Case {
    int level, exp;
    bool offered;
  };
  // The offer ends when the bar is full: at level 1, 39 points still allow it and 40 do not.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 39, true}, {1, 40, false}, {7, 599, true}};
  RunHerd();
  for (const Case& c : cases) {
    Data::level = c.level;
    Data::exp = c.exp;
    // Both flags are raised before each case, so a false afterwards can only come from the frame
    // that follows.
    game_main->reward_icon_enabled = game_main->reward_prompt_enabled = true;
    Frames(1);
    EXPECT_EQ(am->ChkVideoReward(), c.offered) << "level " << c.level << " exp " << c.exp;
    EXPECT_EQ(game_main->reward_icon_enabled, c.offered);
    EXPECT_EQ(game_main->reward_prompt_enabled, c.offered);
  }
}

}  // namespace
}  // namespace test
