// A field where nothing happens but wandering must cost no heap allocation per frame.
#include <gtest/gtest.h>

#include "tests/support/allocation_counter.h"
#include "game/creatures/pucco.h"
#include "tests/support/game_fixture.h"

namespace {
class SteadyFrame : public test::GameFixture {};
}  // namespace

TEST_F(SteadyFrame, WanderingFieldAllocatesNothing) {
  Start();
  Frames(1);           // the herd charges every slot at its first start
  clock.Advance(200);  // and every food timer has run out
  Frames(60 * 20);     // the herd is back, the music plays and the pools have warmed up
  int walking = 0;
  for (auto* obj : scene().FindAll("pucco"))
    if (auto* p = obj->GetComponent<game::Pucco>()) walking += p->running;
  ASSERT_EQ(walking, 10);
  size_t during = 0;
  {
    test::AllocationCounter counter;
    Frames(60 * 10);
    during = counter.count();
  }
  EXPECT_EQ(during, 0u);
  test::AllocationCounter sanity;
  delete new int(1);
  EXPECT_EQ(sanity.count(), 1u);  // the counter does see allocations
}
