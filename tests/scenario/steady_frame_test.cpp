// Steady frames cost no heap allocation: a wandering field, a finger held on it, a running ending,
// and the field drawn offscreen, where SDL allocates nothing either.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/device/screen.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/scoped_env.h"
#include "game/creatures/pucco.h"
#include "game/gui/gui_resources.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/field_game_fixture.h"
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

class SteadyTouch : public test::FieldGameFixture {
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

namespace {

// Counts SDL's own allocations (its renderers' surfaces and scratch copies) while alive.
class SdlAllocationCounter {
 public:
  SdlAllocationCounter() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    real_malloc = malloc_;
    real_calloc = calloc_;
    real_realloc = realloc_;
    count = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocationCounter() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static inline size_t count = 0;

 private:
  static inline SDL_malloc_func real_malloc;
  static inline SDL_calloc_func real_calloc;
  static inline SDL_realloc_func real_realloc;
  static void* Malloc(size_t n) { return ++count, real_malloc(n); }
  static void* Calloc(size_t n, size_t size) { return ++count, real_calloc(n, size); }
  static void* Realloc(void* p, size_t n) { return ++count, real_realloc(p, n); }
  SDL_malloc_func malloc_;
  SDL_calloc_func calloc_;
  SDL_realloc_func realloc_;
  SDL_free_func free_;
};

// The field drawn for real: once its pictures are prepared at the size they are shown, a
// steady frame asks neither the heap nor SDL for memory, at a screen size whose pictures are
// all rescaled as at the one they were drawn for.
class SteadyDrawnFrame : public test::GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SteadyDrawnFrame, TheDrawnFieldAllocatesNothing) {
  engine::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  options.screen_width = GetParam().first;
  options.screen_height = GetParam().second;
  std::string error;
  auto offscreen = engine::SdlRenderer::OpenOffscreen(options.screen_width, options.screen_height, error);
  ASSERT_NE(offscreen, nullptr) << error;
  app::Backends drawn{*offscreen, mixer, clock, activity, share, nullptr};
  game = app::GameProcess::Start(options, drawn, error);
  ASSERT_NE(game, nullptr) << error;
  Frames(1);
  clock.Advance(200);
  Frames(60 * 20);
  // A frame that meets a pose or facing for the first time prepares its picture; every other
  // frame is steady, and those that prepare stay rare.
  size_t heap = 0, sdl = 0;
  int preparing = 0;
  constexpr int FRAMES = 60 * 30;
  for (int i = 0; i < FRAMES; ++i) {
    const size_t held = engine::DecodedImageBytes();
    SdlAllocationCounter in_sdl;
    test::AllocationCounter counter;
    Frames(1);
    if (engine::DecodedImageBytes() != held) {
      ++preparing;
      continue;
    }
    heap += counter.count();
    sdl += SdlAllocationCounter::count;
  }
  EXPECT_EQ(heap, 0u);
  EXPECT_EQ(sdl, 0u);
  EXPECT_LE(preparing, FRAMES / 100);
  game.reset();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SteadyDrawnFrame,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace

namespace {
class SteadyBook : public test::FieldGameFixture {};
}  // namespace

// The book open over the walking field, in a window as the player has it: once the dimmed field's
// pictures are prepared, tint and all, a frame composes only what changed and asks the heap for
// nothing, however many sizes the book and the field show the herd's picture at.
TEST_F(SteadyBook, TheBookOverTheWalkingFieldComposesOnlyWhatChangedAndAllocatesNothing) {
  engine::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  const engine::WindowPlacement placed{0, 0, 432, 768, false};
  std::string error;
  auto window = engine::SdlRenderer::OpenWindow("test", 1080, 1920, &placed, engine::RendererChoice::Cheapest, error);
  ASSERT_NE(window, nullptr) << error;
  app::Backends drawn{*window, mixer, clock, activity, share, nullptr};
  StartWithHerdBack();
  game.reset();
  game = app::GameProcess::Start(options, drawn, error);
  ASSERT_NE(game, nullptr) << error;
  Frames(60 * 20);
  const engine::Rect icon = game::GuiResources::icon_status->rect;
  Tap(icon.left + icon.width / 2, icon.top + icon.height / 2);
  ASSERT_NE(game_main().book, nullptr);
  // The book settles: its pictures larger than the window give up their originals once their
  // copies serve, and SDL's software renderer makes its blits of the herd's copies again once
  // after that (about 2.7 s after the book opens).
  Frames(60 * 3);
  // As on the field, a frame that meets a pose or facing for the first time prepares it.
  size_t heap = 0, sdl = 0;
  int preparing = 0, whole = 0;
  constexpr int FRAMES = 60 * 10;
  for (int i = 0; i < FRAMES; ++i) {
    const uint64_t made = window->pictures_made(), composed_whole = window->frames_composed_whole();
    SdlAllocationCounter in_sdl;
    test::AllocationCounter counter;
    Frames(1);
    if (window->pictures_made() != made) {
      ++preparing;
      continue;
    }
    whole += window->frames_composed_whole() != composed_whole;
    heap += counter.count();
    sdl += SdlAllocationCounter::count;
  }
  EXPECT_EQ(whole, 0) << "frames composed whole that prepared nothing";
  EXPECT_LE(preparing, FRAMES / 100);
  EXPECT_EQ(heap, 0u);
  // SDL links a picture into its target's list (16 bytes, freed at once) when the current mark's
  // blink takes it to full alpha or away from it: once in two seconds.
  EXPECT_LE(sdl, static_cast<size_t>(FRAMES / 100));
  game.reset();
}
