// A game killed at any moment keeps every meal it had counted when a frame ended: the
// frame's saves are committed before the frame returns, so nothing reported is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/sqlite_preference_store.h"
#include "game/state/data.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
namespace keys = game::keys;

class KillAfterSave : public test::FieldGameFixture {
 protected:
  // One frame, then the meals counted so far go to the parent. A phone shows a frame and then
  // waits for the next one: a kill often falls in that wait, right after a meal was shown.
  void Step(int report_fd) {
    Frames(1);
    if (Data::total_pucco_count != reported_) {
      reported_ = Data::total_pucco_count;
      if (write(report_fd, &reported_, sizeof reported_) != sizeof reported_) _exit(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  }
  bool StepUntil(int report_fd, const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames && !done(); ++i) Step(report_fd);
    return done();
  }
  void Tap(int report_fd, engine::Vector2 at) {
    engine::Input::FeedButton(true, at);
    Step(report_fd);
    engine::Input::FeedButton(false, at);
    Step(report_fd);
  }
  // Knocks down and eats walking food puccos for as long as it lives, reporting after every frame.
  [[noreturn]] void EatForever(int report_fd) {
    Start();
    reported_ = -1;
    Step(report_fd);
    for (;;) {
      int target = -1;
      engine::Vector2 at;
      for (int i = 0; i < game::PuccoManager::FOOD_MAX && target < 0; ++i)
        if (herd().food_state[i] == FOOD_STATE::ENABLE && food(i).running && Aim(food(i), at)) target = i;
      if (target < 0) {
        clock.Advance(200);  // the eaten ones come back
        Step(report_fd);
        continue;
      }
      Tap(report_fd, at);
      if (!StepUntil(report_fd, [&] { return food(target).state == STATE::DOWN; }, 180)) continue;
      if (!StepUntil(report_fd, [&] { return player().state != STATE::ATTACK; }, 120) || !Aim(food(target), at))
        continue;
      Tap(report_fd, at);
      StepUntil(report_fd, [&] { return herd().food_state[target] == FOOD_STATE::CHARGE; }, 600);
    }
  }
  int reported_ = -1;
};

}  // namespace

TEST_F(KillAfterSave, AKilledGameKeepsEveryMealReportedBeforeTheKill) {
  // Far from the next level-up, so no question ever stops the meals.
  {
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(dir.path / "prefs.db", error);
    ASSERT_TRUE(store);
    store->SetInt(keys::PUCCO_LEVEL, 5);
    store->SetInt(keys::PUCCO_TYPE, 0);
    store->Save();
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 60000);
  int reported = 0, rounds_with_meals = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = engine::test::StartChild([&]() -> int { EatForever(pipe_fds[1]); });
    close(pipe_fds[1]);
    int last = -1, first = -1;
    ASSERT_EQ(read(pipe_fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "the child never played";
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    engine::test::KillChild(child);
    last = first;
    for (int value; read(pipe_fds[0], &value, sizeof value) == sizeof value;) last = value;
    close(pipe_fds[0]);
    EXPECT_GE(first, reported) << "a new start lost meals of the last run";
    rounds_with_meals += last > first;

    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(dir.path / "prefs.db", error);
    ASSERT_TRUE(store);
    EXPECT_GE(store->GetInt(keys::TOTAL_PUCCO_COUNT), last) << "a meal reported saved was lost";
    reported = last;
  }
  EXPECT_GT(rounds_with_meals, 0) << "no child ever finished a meal; the test proved nothing";
}
