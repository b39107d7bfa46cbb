// Steady frames cost no heap allocation: a wandering field, a finger held on it, a running ending.
#include <gtest/gtest.h>

#include "engine/device/screen.h"
#include "game/creatures/pucco.h"
#include "tests/scenario/field_fixture.h"
#include "tests/support/allocation_counter.h"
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

namespace {

class SteadyTouch : public test::FieldFixture {
 protected:
  // The top of the sky, above the field's area: no creature ever walks under this point.
  engine::Vector2 Sky() { return {0.5f * engine::Screen::width, 0.98f * engine::Screen::height}; }
  bool PickedUnder(engine::Vector2 at) {
    engine::Vector3 w = scene().main_camera()->ScreenToWorld({at.x, at.y, 0});
    return engine::Physics::OverlapPoint(scene(), {w.x, w.y}, 1) != nullptr;
  }
  size_t AllocationsOver(int frames, engine::Vector2 finger) {
    size_t count = 0;
    for (int i = 0; i < frames; ++i) {
      EXPECT_FALSE(PickedUnder(finger)) << "a creature came under the finger";
      test::AllocationCounter counter;
      Frames(1);
      count += counter.count();
    }
    return count;
  }
};

}  // namespace

// Every frame starts a touch sequence: a held finger makes it pick the field each frame, and a
// running ending makes each one wait a frame first; neither may allocate once the pools are warm.
TEST_F(SteadyTouch, TouchSequencesAllocateNothingWhileAFingerIsHeldOrAnEndingRuns) {
  Start();
  Frames(1);
  clock.Advance(200);
  Frames(60 * 20);
  const engine::Vector2 finger = Sky();
  engine::Input::FeedButton(true, finger);
  Frames(60);
  ASSERT_TRUE(engine::Input::ButtonHeld());
  EXPECT_EQ(AllocationsOver(60 * 10, finger), 0u) << "finger held";

  engine::Input::FeedButton(false, finger);
  Frames(1);
  game_main().ENDING = true;
  Frames(60);
  EXPECT_EQ(AllocationsOver(60 * 10, finger), 0u) << "touch sequences waiting a frame behind the ending";
}
