#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct PointCase {
  int window_w, window_h;
  Vector2 window_point, screen_point;
};

TEST(Letterbox, WindowPointsBecomeBottomLeftScreenPixels) {
  const PointCase cases[] = {
      {1080, 1920, {0, 0}, {0, 1920}},        // same size: only y turns over
      {1080, 1920, {540, 960}, {540, 960}},
      {540, 960, {270, 480}, {540, 960}},     // half size
      {540, 960, {0, 960}, {0, 0}},
      {1000, 960, {230, 0}, {0, 1920}},       // bars left and right
      {1000, 960, {770, 960}, {1080, 0}},
      {540, 1200, {0, 120}, {0, 1920}},       // bars above and below
      {540, 1200, {540, 1080}, {1080, 0}},
      {1000, 960, {100, 480}, {-260, 960}},   // in a bar: off the screen, not clamped onto it
  };
  for (const PointCase& c : cases) {
    Vector2 p = WindowToScreen(c.window_point, c.window_w, c.window_h, 1080, 1920);
    EXPECT_FLOAT_EQ(p.x, c.screen_point.x) << c.window_w << "x" << c.window_h;
    EXPECT_FLOAT_EQ(p.y, c.screen_point.y) << c.window_w << "x" << c.window_h;
  }
}

TEST(Letterbox, AreaIsCentredAndKeepsTheScreenShape) {
  EXPECT_EQ(Letterbox::Fit(1000, 960, 1080, 1920).Area(1080, 1920), (Rect{230, 0, 540, 960}));
  EXPECT_EQ(Letterbox::Fit(540, 1200, 1080, 1920).Area(1080, 1920), (Rect{0, 120, 540, 960}));
}

TEST(Letterbox, MinimisedWindowGivesNoNonsense) {
  Vector2 p = WindowToScreen({10, 10}, 0, 0, 1080, 1920);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace engine
