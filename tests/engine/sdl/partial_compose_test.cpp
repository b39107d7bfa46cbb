// A frame that composes again only where its pictures changed shows exactly what composing the
// whole frame shows: pictures moving by fractions of a pixel, turning round, spinning, fading,
// growing and coming and going over an opaque background, frame after frame, drawn only where they
// show; and only the frames that must are composed whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"

namespace engine {
namespace {

// A square picture that shows nothing outside its rows from `top` and columns from `left`
// (a sprite's headroom and side margin).
void WritePicture(const std::string& path, int size, Uint8 alpha, int top, int left) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(s.get(), &px, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / size), static_cast<Uint8>(y * 255 / size),
                                             static_cast<Uint8>((x + y) % 7 * 36), y < top || x < left ? 0 : alpha));
    }
  ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
}

class PartialCompose : public ::testing::TestWithParam<SdlRenderer::Mode> {
 protected:
  void SetUp() override {
    for (auto [tex, name, size, alpha, top, left] :
         {std::tuple{&mine.ground, "ground", 50, 255, 0, 0}, {&mine.walker, "walker", 16, 255, 7, 3},
          {&mine.veil, "veil", 12, 128, 0, 0}}) {
      tex->file = (scratch.path / (std::string(name) + ".png")).string();
      tex->width = tex->height = size;
      WritePicture(tex->file, size, static_cast<Uint8>(alpha), top, left);
    }
  }
  std::unique_ptr<SdlRenderer> Open() {
    std::string error;
    return GetParam() == SdlRenderer::Mode::Window
               ? SdlRenderer::OpenWindow("test", 100, 100, nullptr, RendererChoice::Cheapest, error)
               : SdlRenderer::OpenOffscreen(100, 100, error);
  }
  // Frame `f` of a little scene: the ground, a walker that steps and turns, a veil that fades and
  // goes now and then, a second walker that stands still, a third that spins where it stands, and
  // a veil that grows for a few frames.
  struct Pictures {
    Texture ground, walker, veil;
  };
  void DrawFrame(SdlRenderer& r, int f, const Pictures& p) {
    const Texture &ground = p.ground, &walker = p.walker, &veil = p.veil;
    r.BeginFrame(100, 100, {0, 0, 0, 1});
    r.DrawSprite(ground, 50, 50, 100, 100, 0, false, false, {});
    r.DrawSprite(walker, 20.0f + 3.5f * static_cast<float>(f % 9), 30, 24, 24, 0, f % 4 < 2, false, {});
    r.DrawSprite(walker, 70, 75, 24, 24, 0, false, false, {});
    if (f % 5 != 3) r.DrawGui(veil, {60.0f - static_cast<float>(f), 20, 18, 18}, {1, 1, 1, 0.3f + 0.05f * static_cast<float>(f % 3)});
    r.DrawSprite(walker, 30.3f, 70.6f, 20, 20, 11.0f * static_cast<float>(f), false, false, {});
    if (Grows(f)) r.DrawGui(veil, {8, 40, 2.0f * static_cast<float>(f), 2.0f * static_cast<float>(f)}, {});
  }
  static bool Grows(int f) { return f >= 10 && f < 13; }
  // Pictures drawn in frame `f`.
  static int Drawn(int f) { return 4 + (f % 5 != 3) + Grows(f); }
  SurfacePtr Shot(SdlRenderer& r, const char* name) { return CaptureRgba(r, (scratch.path / name).string()); }

  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ::test::TempDir scratch;
  Pictures mine;
};

TEST_P(PartialCompose, ShowsWhatAWholeFrameShows) {
  auto steady = Open();
  ASSERT_NE(steady, nullptr);
  int must_be_whole = 0;
  for (int f = 0; f < 24; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const uint64_t made = steady->pictures_made();
    DrawFrame(*steady, f, mine);
    SurfacePtr partial = Shot(*steady, "partial.png");
    steady->Present();
    // Whole: the first frame, one that prepared a picture or drew another number of them, and the
    // growing veil's frames after its first, drawn scaled from its original.
    must_be_whole += f == 0 || steady->pictures_made() != made || Drawn(f) != Drawn(f - 1) || (Grows(f) && Grows(f - 1));
    // A renderer of its own that has shown nothing before, with pictures of its own (a picture
    // keeps one renderer's copies): the whole frame.
    auto fresh = Open();
    ASSERT_NE(fresh, nullptr);
    Pictures theirs{mine};
    for (Texture* t : {&theirs.ground, &theirs.walker, &theirs.veil}) t->backend_cache[SdlRenderer::CacheSlot(GetParam())].reset();
    for (int warm = 0; warm < 2; ++warm) DrawFrame(*fresh, f, theirs), fresh->Present();  // prepared as the steady one is
    DrawFrame(*fresh, f, theirs);
    SurfacePtr whole = Shot(*fresh, "whole.png");
    ASSERT_TRUE(partial && whole);
    int differing = 0;
    for (int y = 0; y < 100; ++y)
      differing += std::memcmp(static_cast<Uint8*>(partial->pixels) + y * partial->pitch,
                               static_cast<Uint8*>(whole->pixels) + y * whole->pitch, 400) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    fresh.reset();
  }
  EXPECT_EQ(steady->frames_composed_whole(), static_cast<uint64_t>(must_be_whole));
  EXPECT_LT(must_be_whole, 16) << "most frames compose only what changed";
}

INSTANTIATE_TEST_SUITE_P(Modes, PartialCompose, ::testing::Values(SdlRenderer::Mode::Window, SdlRenderer::Mode::Offscreen),
                         [](const auto& info) { return info.param == SdlRenderer::Mode::Window ? "Window" : "Offscreen"; });

}  // namespace
}  // namespace engine
