// Window frame steps: even where the frames are nearly even, true to real time, and a stall as it was.
#include "app/recording/frame_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PERIOD = 1.0 / 60;

TEST(FrameSteps, NearlyEvenFramesStepEvenlyAndKeepToRealTime) {
  // Sleeps to a schedule that wake up to a millisecond late or early, and a frame that took two.
  const double jitter[] = {0.0004, -0.0007, 0.0009, -0.0006, PERIOD + 0.0005, -0.0003, -0.0002};
  app::FrameSteps steps(PERIOD);
  double real = 0, game = 0;
  for (int round = 0; round < 1000; ++round)
    for (double j : jitter) {
      const double step = steps.Step(PERIOD + j);
      ASSERT_TRUE(step == PERIOD || step == 2 * PERIOD) << step << " for " << PERIOD + j;
      real += PERIOD + j, game += step;
      ASSERT_LE(std::abs(real - game), app::FrameSteps::TOLERANCE * PERIOD);
    }
}

TEST(FrameSteps, FramesFarFromThePeriodAndStallsAreTakenAsMeasured) {
  app::FrameSteps steps(PERIOD);
  for (double m : {0.0081, 0.0251, 0.4, 312.5}) EXPECT_DOUBLE_EQ(steps.Step(m), m);
  // What was carried goes with the next frame that is taken as it came.
  EXPECT_EQ(steps.Step(0.0180), PERIOD);
  EXPECT_DOUBLE_EQ(steps.Step(0.0081), 0.0081 + 0.0180 - PERIOD);
  // A quick frame after one that stepped ahead never steps back.
  EXPECT_EQ(steps.Step(0.0130), PERIOD);
  EXPECT_EQ(steps.Step(0.0001), 0);
  EXPECT_EQ(steps.Step(0.0200), PERIOD);
}

}  // namespace
