// A window remembered on a second monitor opens there again, on the display it shares most with;
// one on a monitor unplugged since is put back where it can be seen.
#include "engine/sdl/window_on_displays.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

// A laptop's screen and, to its right, a taller monitor.
constexpr SDL_Rect DISPLAYS[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1440}};

TEST(WindowOnDisplays, ARememberedWindowStaysOnTheDisplayItIsMostlyOn) {
  const struct {
    const char* what;
    WindowPlacement remembered;
    bool kept;
    SDL_Rect at;  // when kept
  } cases[] = {
      {"wholly on the second monitor", {2100, 200, 600, 1100}, true, {2100, 200, 600, 1100}},
      {"mostly on the second, over the edge", {1700, 100, 600, 900}, true, {1920, 100, 600, 900}},
      {"mostly on the first, over the edge", {1500, 100, 600, 900}, true, {1320, 100, 600, 900}},
      {"taller than the first could show, on the second", {2000, 0, 500, 1400}, true, {2000, 0, 500, 1400}},
      {"too big for the monitor it is on", {1920, 0, 2000, 2000}, true, {1920, 0, 1280, 1440}},
      {"a few pixels of it on a display", {3170, 500, 600, 900}, false, {}},
      {"on a monitor unplugged since", {4000, 0, 600, 900}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnSomeDisplay(c.remembered, DISPLAYS), c.kept);
    if (!c.kept) continue;
    const SDL_Rect at = ClampedToDisplay(c.remembered, DISPLAYS);
    EXPECT_EQ((std::array{at.x, at.y, at.w, at.h}), (std::array{c.at.x, c.at.y, c.at.w, c.at.h}));
  }
}

}  // namespace
}  // namespace engine
