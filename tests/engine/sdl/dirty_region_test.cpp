// The places a frame composes again: kept inside the screen, merged where they touch, and all of
// the screen once they are too many or cover most of it.
#include "engine/sdl/dirty_region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<SDL_Rect> Places(const DirtyRegion& d) { return {d.begin(), d.end()}; }

std::string Show(const std::vector<SDL_Rect>& rects) {
  std::string s;
  for (const SDL_Rect& r : rects)
    s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + ")";
  return s;
}

TEST(DirtyRegion, KeepsPlacesInsideTheScreenAndMergesThoseThatTouch) {
  const SDL_Rect screen{10, 20, 100, 100};
  const struct {
    const char* what;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> kept;
  } cases[] = {
      {"clipped to the screen", {{0, 0, 30, 30}}, {{10, 20, 20, 10}}},
      {"wholly outside: nothing", {{200, 200, 5, 5}}, {}},
      {"apart: two places", {{10, 20, 5, 5}, {50, 50, 5, 5}}, {{10, 20, 5, 5}, {50, 50, 5, 5}}},
      {"overlapping: their union", {{10, 20, 10, 10}, {15, 25, 10, 10}}, {{10, 20, 15, 15}}},
      {"clipped before merging", {{100, 100, 50, 50}, {105, 105, 50, 50}}, {{100, 100, 10, 20}}},
  };
  for (const auto& c : cases) {
    DirtyRegion d;
    d.Reset(screen);
    for (const SDL_Rect& r : c.added) d.Add(r);
    EXPECT_FALSE(d.all()) << c.what;
    EXPECT_EQ(Show(Places(d)), Show(c.kept)) << c.what;
  }
}

TEST(DirtyRegion, IsAllOfTheScreenPastItsCountOfPlacesOrMostOfItsArea) {
  const SDL_Rect screen{0, 0, 1000, 1000};
  DirtyRegion d;
  d.Reset(screen);
  for (int i = 0; i < 32; ++i) d.Add({i * 30, 0, 10, 10});
  EXPECT_FALSE(d.all()) << "32 places apart";
  EXPECT_EQ(Places(d).size(), 32u);
  d.Add({0, 500, 10, 10});
  EXPECT_TRUE(d.all()) << "a 33rd";

  // One place merged with itself again and again still covers what it covers.
  d.Reset(screen);
  for (int i = 0; i < 100; ++i) d.Add({0, 0, 500, 500});
  EXPECT_FALSE(d.all()) << "a quarter of the screen, added 100 times";
  EXPECT_EQ(Places(d).size(), 1u);
  d.Add({0, 400, 1000, 300});
  EXPECT_TRUE(d.all()) << "merged into two thirds of the screen and more";

  d.Reset(screen);
  EXPECT_FALSE(d.all()) << "a new frame starts with nothing";
  EXPECT_TRUE(Places(d).empty());
}

}  // namespace
}  // namespace engine
