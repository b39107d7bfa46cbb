// A picture of more pixels than the output (the field's background) is held only as the copies
// that are drawn once they are in use, and decoded again, to the same pixels, when it is shown
// at another size; a smaller picture keeps its original for the next size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/texture.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/support/files.h"

namespace engine {
namespace {

void WriteGradient(const std::string& path, int size) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(s.get(), &px, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / size), static_cast<Uint8>(y * 255 / size), 90, 255));
    }
  ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
}

size_t Bytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

TEST(PictureMemory, APictureLargerThanTheOutputKeepsOnlyTheCopiesDrawn) {
  ::test::TempDir scratch;
  Texture big, small;
  big.file = (scratch.path / "big.png").string();
  small.file = (scratch.path / "small.png").string();
  big.width = big.height = 150;  // more pixels than the 100 x 100 output
  small.width = small.height = 20;
  WriteGradient(big.file, 150);
  WriteGradient(small.file, 20);
  std::string error;
  auto out = SdlRenderer::OpenOffscreen(100, 100, error);
  ASSERT_NE(out, nullptr);
  const size_t base = DecodedImageBytes();
  auto frame = [&](SdlRenderer& r, Texture& picture, float size) {
    r.BeginFrame(100, 100, {0, 0, 0, 1});
    r.DrawGui(picture, {0, 0, size, size}, {1, 1, 1, 1});
    r.DrawGui(small, {60, 60, 30, 30}, {1, 1, 1, 1});
    r.Present();
  };
  const size_t smalls = Bytes(20, 20) + Bytes(30, 30);
  frame(*out, big, 100);
  EXPECT_EQ(DecodedImageBytes() - base, Bytes(150, 150) + Bytes(100, 100) + smalls) << "the frame that prepares";
  frame(*out, big, 100);
  EXPECT_EQ(DecodedImageBytes() - base, Bytes(100, 100) + smalls) << "the big original let go, the small one kept";
  // Another size: decoded again for its copy, and let go again once that is in use.
  frame(*out, big, 80);
  const SurfacePtr again = CaptureRgba(*out, (scratch.path / "again.png").string());
  frame(*out, big, 80);
  EXPECT_EQ(DecodedImageBytes() - base, Bytes(100, 100) + Bytes(80, 80) + smalls);
  // The same pixels as a renderer that never let the original go.
  Texture fresh = big;
  fresh.backend_cache[SdlRenderer::CacheSlot(SdlRenderer::Mode::Offscreen)].reset();
  auto other = SdlRenderer::OpenOffscreen(100, 100, error);
  small.backend_cache[SdlRenderer::CacheSlot(SdlRenderer::Mode::Offscreen)].reset();
  for (int f = 0; f < 2; ++f) frame(*other, fresh, 80);
  const SurfacePtr first = CaptureRgba(*other, (scratch.path / "first.png").string());
  ASSERT_TRUE(again && first);
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    differing += std::memcmp(static_cast<Uint8*>(again->pixels) + y * again->pitch,
                             static_cast<Uint8*>(first->pixels) + y * first->pitch, 400) != 0;
  EXPECT_EQ(differing, 0) << "rows that differ";
}

}  // namespace
}  // namespace engine
