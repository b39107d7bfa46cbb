// A canvas that keeps what it was shown, as a browser's 2D canvas does, shows after every
// present what the frame holds, bars included, though it was given only the places that changed;
// a canvas resized (and so cleared), or back to its first size, is given the whole frame again. A picture's see-through
// margin is never given.
#include "engine/sdl/canvas_frame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/support/files.h"

namespace engine {
namespace {

// What the page's canvas would show: its pixels, cleared when its size changes.
struct Canvas {
  SDL_Point size{120, 100};
  int w = 0, h = 0;
  std::vector<Uint8> shown;
  long long put = 0;  // pixels given since the last look
};
Canvas canvas;

SDL_Point CanvasSize() { return canvas.size; }

void PutOnCanvas(const unsigned char* rgba, int w, int h, const SDL_Rect* places, int count) {
  if (w != canvas.w || h != canvas.h) canvas.shown.assign(static_cast<size_t>(w) * h * 4, 0), canvas.w = w, canvas.h = h;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = places[i];
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(&canvas.shown[(static_cast<size_t>(y) * w + r.x) * 4], rgba + (static_cast<size_t>(y) * w + r.x) * 4,
                  static_cast<size_t>(r.w) * 4);
    canvas.put += static_cast<long long>(r.w) * r.h;
  }
}

// A square picture whose top `headroom` rows show nothing, as a sprite's room to hop.
void WritePicture(const std::string& path, int size, Uint8 alpha, int headroom) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(s.get(), &px, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / size), static_cast<Uint8>(y * 255 / size), 90,
                                             y < headroom ? 0 : alpha));
    }
  ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
}

TEST(CanvasFrame, TheCanvasShowsTheFrameThoughOnlyItsChangesWereGiven) {
  ::test::TempDir scratch;
  Texture ground, walker, veil;
  for (auto [tex, name, size, alpha, headroom] :
       {std::tuple{&ground, "ground", 50, 255, 0}, {&walker, "walker", 16, 255, 8}, {&veil, "veil", 12, 128, 0}}) {
    tex->file = (scratch.path / (std::string(name) + ".png")).string();
    tex->width = tex->height = size;
    WritePicture(tex->file, size, static_cast<Uint8>(alpha), headroom);
  }
  canvas = Canvas{};
  std::string error;
  auto r = SdlRenderer::OpenCanvas({&CanvasSize, &PutOnCanvas}, 100, 100, error);
  ASSERT_NE(r, nullptr);
  long long steady_put = 0;
  for (int f = 0; f < 30; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    // A rotation: bars above and below instead of beside; then back, to the first size.
    if (f == 20) canvas.size = {100, 130};
    if (f == 25) canvas.size = {120, 100};
    canvas.put = 0;
    r->BeginFrame(100, 100, {0, 0, 0, 1});
    r->DrawSprite(ground, 50, 50, 100, 100, 0, false, false, {});
    r->DrawSprite(walker, 20.0f + 3.0f * static_cast<float>(f % 9), 60, 16, 16, 0, false, false, {});
    r->DrawSprite(walker, 70, 75, 16, 16, 0, false, false, {});
    r->DrawGui(veil, {60.0f - static_cast<float>(f), 20, 12, 12}, {1, 1, 1, 0.5f});
    r->Present();
    if (f > 2 && f != 20 && f != 25) steady_put = std::max(steady_put, canvas.put);
    // The screen as a capture reads it from the frame, in black bars.
    ASSERT_EQ(canvas.w, canvas.size.x);
    ASSERT_EQ(canvas.h, canvas.size.y);
    SurfacePtr shot = CaptureRgba(*r, (scratch.path / "shot.png").string());
    ASSERT_NE(shot, nullptr);
    int differing = 0;
    const int left = (canvas.w - 100) / 2, top = (canvas.h - 100) / 2;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) {
        const Uint8* seen = &canvas.shown[(static_cast<size_t>(y) * canvas.w + x) * 4];
        const bool inside = x >= left && x < left + 100 && y >= top && y < top + 100;
        const Uint8 black[4] = {0, 0, 0, 255};
        const Uint8* want = inside ? static_cast<Uint8*>(shot->pixels) + (y - top) * shot->pitch + (x - left) * 4 : black;
        differing += std::memcmp(seen, want, 4) != 0;
      }
    EXPECT_EQ(differing, 0) << "pixels the canvas shows wrong";
  }
  // A steady frame gives the canvas the places of what shows of the walker (its old and new
  // ones, apart when it goes back to its first step) and of the veil, a pixel around each.
  EXPECT_GT(steady_put, 0);
  EXPECT_LE(steady_put, 2 * (16 + 2) * (8 + 2) + (12 + 1 + 2) * (12 + 2));
}

}  // namespace
}  // namespace engine
