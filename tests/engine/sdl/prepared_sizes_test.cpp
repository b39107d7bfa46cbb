// Pictures prepared at the size they are shown: once for a steady size or facing, never while a
// size changes from frame to frame, and again when the output changes; the window drawn at its
// own size in device pixels with the screen letterboxed onto it; what shows of a copy lies where
// its original's showing part is said to go.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/prepared_sizes.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"

namespace engine {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }
constexpr Rgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};
constexpr Color CLEAR{10 / 255.f, 20 / 255.f, 30 / 255.f, 1};

Rgb At(SDL_Surface* s, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  Uint32 pixel = 0;
  SDL_LockSurface(s);
  std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  SDL_UnlockSurface(s);
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return {r, g, b};
}

class PreparedSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    // An 8 x 8 picture of four quadrants: red, green over blue, white.
    quadrants.file = (scratch.path / "quadrants.png").string();
    quadrants.width = quadrants.height = 8;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    const Rgb colours[] = {RED, GREEN, BLUE, WHITE};
    for (int q = 0; q < 4; ++q) {
      SDL_Rect r{4 * (q % 2), 4 * (q / 2), 4, 4};
      SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, colours[q].r, colours[q].g, colours[q].b, 255));
    }
    ASSERT_EQ(IMG_SavePNG(s.get(), quadrants.file.c_str()), 0) << IMG_GetError();
  }
  // One frame of the quadrants at `size` screen pixels, centred on (50, 50); the bytes of
  // pictures held after it.
  size_t Frame(SdlRenderer& r, float size, bool flip = false) {
    r.BeginFrame(100, 100, CLEAR);
    r.DrawSprite(quadrants, 50, 50, size, size, 0, flip, false, {});
    r.Present();
    return DecodedImageBytes();
  }
  // One frame of the quadrants at each of `sizes`, centred on (50, 50); the pictures made so far.
  uint64_t Sizes(SdlRenderer& r, std::initializer_list<float> sizes) {
    r.BeginFrame(100, 100, CLEAR);
    for (float size : sizes) r.DrawSprite(quadrants, 50, 50, size, size, 0, false, false, {});
    r.Present();
    return r.pictures_made();
  }
  SurfacePtr Shot(SdlRenderer& r) { return CaptureRgba(r, (scratch.path / "shot.png").string()); }

  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ::test::TempDir scratch;
  Texture quadrants;
};

TEST_F(PreparedSizes, ASteadySizeAndEachFacingArePreparedOnceThenOnlyDrawn) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const size_t before = DecodedImageBytes();
  const size_t own = 8 * 8 * 4, at_40 = 40 * 40 * 4;
  EXPECT_EQ(Frame(*r, 8), before + own) << "shown at its own size: no copy";
  EXPECT_EQ(Frame(*r, 40), before + own + at_40);
  for (int f = 0; f < 5; ++f) EXPECT_EQ(Frame(*r, 40), before + own + at_40) << "frame " << f;
  EXPECT_EQ(Frame(*r, 40, true), before + own + 2 * at_40) << "the mirrored facing";
  EXPECT_EQ(Frame(*r, 40, false), before + own + 2 * at_40);
  SurfacePtr s = Shot(*r);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(At(s.get(), 40, 40), RED);
  EXPECT_EQ(At(s.get(), 60, 60), WHITE);
  Frame(*r, 40, true);
  s = Shot(*r);
  EXPECT_EQ(At(s.get(), 40, 40), GREEN) << "the prepared copy is mirrored";
  EXPECT_EQ(At(s.get(), 40, 60), WHITE);
}

TEST_F(PreparedSizes, ASizeThatChangesEveryFrameIsDrawnScaledUntilItSettles) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  Frame(*r, 8);
  const size_t held = DecodedImageBytes();
  const size_t first = Frame(*r, 20);  // a new size after a steady one: prepared at once
  EXPECT_EQ(first, held + 20 * 20 * 4);
  for (int size = 21; size < 40; ++size) {
    EXPECT_EQ(Frame(*r, static_cast<float>(size)), first) << size;
    SurfacePtr s = Shot(*r);
    const int q = size / 4;
    EXPECT_EQ(At(s.get(), 50 - q, 50 - q), RED) << size;
    EXPECT_EQ(At(s.get(), 50 + q, 50 + q), WHITE) << size;
  }
  EXPECT_EQ(Frame(*r, 40), first) << "its first frame at rest";
  EXPECT_GT(Frame(*r, 40), first) << "settled: prepared";
}

// The book shows the herd's picture at a fifth size beside the field's four: each draw of a frame
// keeps a copy of its own size, and the frame after makes none.
TEST_F(PreparedSizes, APictureShownAtMoreSizesThanItKeepsDrawsEachFromACopyOfItsOwnSize) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(200, 200, error);
  ASSERT_NE(r, nullptr);
  const float sizes[] = {12, 16, 20, 24, 28, 32};
  const auto centre = [](int i) { return 30.0f + 60.0f * static_cast<float>(i % 3); };
  const auto row = [](int i) { return 50.0f + 80.0f * static_cast<float>(i / 3); };
  size_t held = 0;
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    r->BeginFrame(200, 200, CLEAR);
    for (int i = 0; i < 6; ++i) r->DrawSprite(quadrants, centre(i), row(i), sizes[i], sizes[i], 0, false, false, {});
    SurfacePtr s = Shot(*r);
    r->Present();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE("size " + std::to_string(static_cast<int>(sizes[i])));
      const int x = static_cast<int>(centre(i)), y = static_cast<int>(row(i)), q = static_cast<int>(sizes[i]) / 4;
      EXPECT_EQ(At(s.get(), x - q, y - q), RED);
      EXPECT_EQ(At(s.get(), x + q, y - q), GREEN);
      EXPECT_EQ(At(s.get(), x - q, y + q), BLUE);
      EXPECT_EQ(At(s.get(), x + q, y + q), WHITE);
      EXPECT_EQ(At(s.get(), x + 2 * q + 2, y), (Rgb{10, 20, 30})) << "nothing drawn past its place";
    }
    if (f == 1) held = DecodedImageBytes();
    if (f > 1) {
      EXPECT_EQ(DecodedImageBytes(), held) << "no copy made or dropped once every size has one";
    }
  }
  EXPECT_LE(r->frames_composed_whole(), 2u) << "the frames after the first two compose only what changed";
}

// A field dimmed behind a screen is drawn from copies that hold the dim, once it has held a
// while, and shows what tinting each draw shows; a fade's steps are tinted as they are drawn,
// from the copy they had, and make none.
TEST_F(PreparedSizes, APictureDrawnInOneTintAWhileIsPreparedWithTheTintInIt) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const auto frame = [&](float grey) {
    r->BeginFrame(100, 100, CLEAR);
    r->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {grey, grey, grey, 1});
    SurfacePtr s = Shot(*r);
    r->Present();
    return s;
  };
  const size_t before = DecodedImageBytes(), own = 8 * 8 * 4, copy = 40 * 40 * 4;
  SurfacePtr first = frame(0.5f);
  EXPECT_EQ(DecodedImageBytes(), before + own + copy) << "the size first, tinted as it is drawn";
  for (int f = 1; f < 30; ++f) frame(0.5f);
  EXPECT_EQ(DecodedImageBytes(), before + own + 2 * copy) << "and a copy with the tint in it";
  const uint64_t whole = r->frames_composed_whole();
  SurfacePtr held = frame(0.5f);
  ASSERT_TRUE(first && held);
  EXPECT_EQ(At(held.get(), 40, 40), (Rgb{128, 0, 0}));
  EXPECT_EQ(At(held.get(), 60, 60), (Rgb{128, 128, 128}));
  for (int y = 0; y < 100; ++y)
    EXPECT_EQ(std::memcmp(static_cast<Uint8*>(first->pixels) + y * first->pitch,
                          static_cast<Uint8*>(held->pixels) + y * held->pitch, 400), 0) << "row " << y;
  EXPECT_EQ(r->frames_composed_whole(), whole) << "a held tint composes nothing again";
  for (int step = 0; step < 20; ++step) {
    const float grey = 0.5f + 0.025f * static_cast<float>(step);
    SurfacePtr s = frame(grey);
    EXPECT_EQ(At(s.get(), 60, 60).g, static_cast<int>(std::lround(grey * 255))) << step;
  }
  EXPECT_EQ(DecodedImageBytes(), before + own + 2 * copy) << "a fade makes no copy";
}

// Four sizes fill a picture's copies; the one drawn since is kept when a fifth comes in a later
// frame, and the least recently drawn goes.
TEST_F(PreparedSizes, ANewSizeTakesTheLeastRecentlyDrawnCopysPlace) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const auto frame = [&](std::initializer_list<float> sizes) { return Sizes(*r, sizes); };
  frame({10, 12, 14, 16});
  frame({10});
  frame({});
  const uint64_t before_fifth = frame({});
  const uint64_t fifth = frame({18});
  EXPECT_GT(fifth, before_fifth) << "the fifth size is prepared";
  EXPECT_EQ(frame({10, 18}), fifth) << "the size drawn since was kept";
  EXPECT_GT(frame({12}), fifth) << "the least recently drawn went";
}

// SDL failing every allocation of a picture's pixels, for as long as it lives.
class NoRoomForPixels {
 public:
  NoRoomForPixels() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    real_malloc = malloc_, real_calloc = calloc_;
    SDL_SetMemoryFunctions(Malloc, Calloc, realloc_, free_);
  }
  ~NoRoomForPixels() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }

 private:
  static constexpr size_t PIXELS = 1024;  // the copies here are larger, SDL's bookkeeping smaller
  static inline SDL_malloc_func real_malloc;
  static inline SDL_calloc_func real_calloc;
  static void* Malloc(size_t n) { return n >= PIXELS ? nullptr : real_malloc(n); }
  static void* Calloc(size_t n, size_t size) { return n * size >= PIXELS ? nullptr : real_calloc(n, size); }
  SDL_malloc_func malloc_;
  SDL_calloc_func calloc_;
  SDL_realloc_func realloc_;
  SDL_free_func free_;
};

// A copy that cannot be made takes no other copy's place: the picture is drawn scaled instead.
TEST_F(PreparedSizes, ACopyThatCannotBeMadeTakesNoOtherCopysPlace) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const auto frame = [&](std::initializer_list<float> sizes) { Sizes(*r, sizes); };
  frame({20, 24, 28, 32});
  frame({});
  const uint64_t made = r->pictures_made();
  const size_t held = DecodedImageBytes();
  r->BeginFrame(100, 100, CLEAR);
  {
    NoRoomForPixels full;
    r->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  }
  SurfacePtr s = Shot(*r);
  r->Present();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(At(s.get(), 40, 40), RED) << "drawn scaled from its original";
  EXPECT_EQ(At(s.get(), 60, 60), WHITE);
  EXPECT_EQ(DecodedImageBytes(), held);
  frame({20, 24, 28, 32});
  EXPECT_EQ(r->pictures_made(), made) << "every copy is still there";
}

// Sizes as SDL's software renderer counts device pixels: a hair under a whole number is that
// number, any other fraction is dropped.
TEST_F(PreparedSizes, ASizeWithinRoundingOfAWholeNumberIsThatNumberElseItsFractionIsDropped) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const struct {
    float size;
    size_t side;
  } cases[] = {{39.999f, 40}, {40.004f, 40}, {39.6f, 39}, {8.001f, 0}};
  for (const auto& c : cases) {
    quadrants.backend_cache[SdlRenderer::CacheSlot(SdlRenderer::Mode::Offscreen)].reset();
    const size_t before = DecodedImageBytes();
    Frame(*r, c.size);
    EXPECT_EQ(DecodedImageBytes() - before, 8 * 8 * 4 + c.side * c.side * 4) << c.size;
  }
}

// A copy holds the picture's own pixels, whatever its original was last drawn with: a mirrored
// draw at the picture's own size is mirrored, and a translucent picture drawn red and faded at
// its own size is prepared at another size untinted and unblended.
TEST_F(PreparedSizes, ACopyHoldsThePicturesOwnPixelsWhateverItsOriginalWasLastDrawnWith) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  r->BeginFrame(100, 100, CLEAR);
  r->DrawSprite(quadrants, 50, 50, 8, 8, 0, true, false, {});
  SurfacePtr s = Shot(*r);
  EXPECT_EQ(At(s.get(), 47, 47), GREEN) << "mirrored at its own size";
  EXPECT_EQ(At(s.get(), 52, 47), RED);
  r->Present();

  Texture veil;  // white at half strength
  veil.file = (scratch.path / "veil.png").string();
  veil.width = veil.height = 4;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 128));
  ASSERT_EQ(IMG_SavePNG(pixels.get(), veil.file.c_str()), 0) << IMG_GetError();
  r->BeginFrame(100, 100, {0, 0, 0, 1});
  r->DrawGui(veil, {0, 0, 4, 4}, {1, 0, 0, 0.5f});
  EXPECT_NEAR(At(Shot(*r).get(), 2, 2).r, 64, 1) << "red at a quarter: as asked";
  r->Present();
  r->BeginFrame(100, 100, {0, 0, 0, 1});
  r->DrawGui(veil, {20, 20, 40, 40}, {});
  const Rgb shown = At(Shot(*r).get(), 40, 40);
  EXPECT_NEAR(shown.r, 128, 1) << "white at half over black";
  EXPECT_NEAR(shown.g, 128, 1);
}

// The field's background is larger than a phone's screen: only what the screen shows is prepared.
TEST_F(PreparedSizes, APictureLargerThanTheScreenIsPreparedOnlyWhereTheScreenShowsIt) {
  std::string error;
  auto r = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(r, nullptr);
  const size_t before = DecodedImageBytes();
  const auto frame = [&](float cx, float cy) {
    r->BeginFrame(100, 100, CLEAR);
    r->DrawSprite(quadrants, cx, cy, 200, 200, 0, false, false, {});
    r->Present();
    return DecodedImageBytes() - before;
  };
  const size_t own = 8 * 8 * 4;
  EXPECT_EQ(frame(50, 50), own + 100 * 100 * 4) << "the screen's 100 x 100 of the picture's 200 x 200";
  EXPECT_EQ(frame(50, 50), own + 100 * 100 * 4) << "a steady picture is prepared once";
  SurfacePtr s = Shot(*r);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(At(s.get(), 20, 20), RED);
  EXPECT_EQ(At(s.get(), 80, 20), GREEN);
  EXPECT_EQ(At(s.get(), 20, 80), BLUE);
  EXPECT_EQ(At(s.get(), 80, 80), WHITE);
  // Moved down and right by 60: the screen shows its top-left 140 x 140 less what is off the
  // screen, a new part.
  EXPECT_EQ(frame(110, 110), own + 100 * 100 * 4 + 90 * 90 * 4);
  s = Shot(*r);
  EXPECT_EQ(At(s.get(), 5, 5), (Rgb{10, 20, 30})) << "the screen's clear colour left of and above it";
  EXPECT_EQ(At(s.get(), 40, 40), RED);
  EXPECT_EQ(At(s.get(), 95, 40), RED);
  EXPECT_EQ(At(s.get(), 40, 95), RED);
  EXPECT_EQ(frame(300, 300), own + 100 * 100 * 4 + 90 * 90 * 4) << "off the screen: nothing made";
}

// A window of 200 x 300 device pixels showing a 100 x 100 screen: scale 2, bars above and below.
TEST_F(PreparedSizes, TheWindowIsComposedAtItsOwnSizeAndCapturedAtTheScreens) {
  const WindowPlacement placed{0, 0, 200, 300, false};
  std::string error;
  auto r = SdlRenderer::OpenWindow("test", 100, 100, &placed, RendererChoice::Cheapest, error);
  ASSERT_NE(r, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(r->window(), &w, &h);
  ASSERT_EQ(w, 200);
  ASSERT_EQ(h, 300);
  const size_t before = DecodedImageBytes();
  // The window starts black: white, the bars are seen to be painted.
  const auto paint_white = [&] {
    SDL_Surface* surface = SDL_GetWindowSurface(r->window());
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  };
  paint_white();
  Frame(*r, 40);
  EXPECT_EQ(DecodedImageBytes(), before + 8 * 8 * 4 + 80 * 80 * 4) << "prepared at 80 x 80 device pixels";
  SDL_Surface* shown = SDL_GetWindowSurface(r->window());
  ASSERT_NE(shown, nullptr);
  // The quad covers screen 30..70, device x 60..140 and y 50 + 60..140.
  EXPECT_EQ(At(shown, 62, 112), RED);
  EXPECT_EQ(At(shown, 138, 112), GREEN);
  EXPECT_EQ(At(shown, 62, 188), BLUE);
  EXPECT_EQ(At(shown, 138, 188), WHITE);
  EXPECT_EQ(At(shown, 100, 52), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(shown, 100, 20), BLACK);
  EXPECT_EQ(At(shown, 100, 280), BLACK);

  r->BeginFrame(100, 100, CLEAR);
  r->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  SurfacePtr s = Shot(*r);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 100);
  EXPECT_EQ(s->h, 100);
  EXPECT_EQ(At(s.get(), 40, 40), RED);
  EXPECT_EQ(At(s.get(), 60, 60), WHITE);
  EXPECT_EQ(At(s.get(), 10, 10), (Rgb{10, 20, 30}));

  // Another window size: the copies of the old one go, one of the new size comes.
  SDL_SetWindowSize(r->window(), 100, 150);
  Frame(*r, 40);
  EXPECT_EQ(DecodedImageBytes(), before + 8 * 8 * 4 + 40 * 40 * 4);
  // Wider than the screen: bars left and right.
  SDL_SetWindowSize(r->window(), 150, 100);
  paint_white();
  Frame(*r, 40);
  shown = SDL_GetWindowSurface(r->window());
  EXPECT_EQ(At(shown, 10, 50), BLACK);
  EXPECT_EQ(At(shown, 140, 50), BLACK);
  EXPECT_EQ(At(shown, 30, 50), (Rgb{10, 20, 30}));
}

// A copy made as the renderer makes one (filtered, mirrored), of a 20 x 14 picture that shows only
// in `content`: every pixel of it that shows is inside ContentOf's rectangle, which is no more
// than two pixels wider on a side than they are.
TEST(PreparedContent, WhatShowsOfACopyLiesInsideWhatItsOriginalsContentBecomes) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> r(SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  constexpr int W = 20, H = 14;
  const struct {
    SDL_Rect content;
    int w, h;
    SDL_RendererFlip flip;
  } cases[] = {{{3, 5, 9, 6}, 20, 14, SDL_FLIP_HORIZONTAL},  {{3, 5, 9, 6}, 57, 31, SDL_FLIP_NONE},
               {{3, 5, 9, 6}, 9, 7, SDL_FLIP_VERTICAL},     {{0, 0, 1, 1}, 45, 45, SDL_FLIP_NONE},
               {{19, 13, 1, 1}, 7, 5, SDL_FLIP_HORIZONTAL}, {{6, 0, 2, 14}, 31, 29, SDL_FLIP_HORIZONTAL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " flip " + std::to_string(c.flip));
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 200, 100, 50, 0));
    SDL_FillRect(pixels.get(), &c.content, SDL_MapRGBA(pixels->format, 200, 100, 50, 255));
    SDL_Texture* original = SDL_CreateTextureFromSurface(r.get(), pixels.get());
    SDL_Texture* copy = SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, c.w, c.h);
    ASSERT_TRUE(original && copy) << SDL_GetError();
    SDL_SetTextureScaleMode(original, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(r.get(), copy);
    ASSERT_EQ(SDL_RenderCopyEx(r.get(), original, nullptr, nullptr, 0, nullptr, c.flip), 0) << SDL_GetError();
    std::vector<Uint32> read(static_cast<size_t>(c.w) * c.h);
    ASSERT_EQ(SDL_RenderReadPixels(r.get(), nullptr, SDL_PIXELFORMAT_RGBA32, read.data(), c.w * 4), 0) << SDL_GetError();
    int left = c.w, top = c.h, right = 0, bottom = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (read[static_cast<size_t>(y) * c.w + x] >> 24) left = std::min(left, x), right = std::max(right, x + 1),
                                                          top = std::min(top, y), bottom = std::max(bottom, y + 1);
    const SDL_Rect said = engine::PreparedSizes::ContentOf(c.content, W, H, {c.w, c.h, c.flip, {0, 0, c.w, c.h}, {}});
    ASSERT_LT(left, right) << "the copy shows something";
    EXPECT_LE(said.x, left);
    EXPECT_LE(said.y, top);
    EXPECT_GE(said.x + said.w, right);
    EXPECT_GE(said.y + said.h, bottom);
    EXPECT_LE(left - said.x, 2);
    EXPECT_LE(top - said.y, 2);
    EXPECT_LE(said.x + said.w - right, 2);
    EXPECT_LE(said.y + said.h - bottom, 2);
    SDL_SetRenderTarget(r.get(), nullptr);
    SDL_DestroyTexture(copy);
    SDL_DestroyTexture(original);
  }
}

}  // namespace
}  // namespace engine
