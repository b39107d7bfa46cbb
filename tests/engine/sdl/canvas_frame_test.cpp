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

// A slow start's first frames scale pictures to the nearest pixel, which costs a phone's first
// frame a quarter of what filtering does; the frame after them shows every picture filtered, one
// larger than the canvas too (whose original is let go only once its copy is filtered), and the
// canvas is given the change.
TEST(CanvasFrame, TheFirstFramesTakeTheNearestPixelsAndTheNextShowsThemFiltered) {
  ::test::TempDir scratch;
  // Black and white pixels in turn: one board larger than the canvas, one smaller, shown larger.
  Texture large, small;
  for (auto [tex, size] : {std::pair{&large, 200}, {&small, 10}}) {
    tex->file = (scratch.path / ("board" + std::to_string(size) + ".png")).string();
    tex->width = tex->height = size;
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        SDL_Rect px{x, y, 1, 1};
        const Uint8 v = (x + y) % 2 ? 255 : 0;
        SDL_FillRect(pixels.get(), &px, SDL_MapRGBA(pixels->format, v, v, v, 255));
      }
    ASSERT_EQ(IMG_SavePNG(pixels.get(), tex->file.c_str()), 0) << IMG_GetError();
  }
  // Grey pixels the canvas shows in [x0, x1) x [y0, y1): none where nearest pixels were taken.
  auto greys = [](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Uint8 v = canvas.shown[(static_cast<size_t>(y) * canvas.w + x) * 4];
        n += v > 8 && v < 247;
      }
    return n;
  };
  // The small board alone, then both: a frame that lets the large one's original go is given whole.
  for (bool with_large : {false, true}) {
    canvas = Canvas{};
    canvas.size = {100, 100};
    std::string error;
    auto r = SdlRenderer::OpenCanvas({&CanvasSize, &PutOnCanvas}, 100, 100, error);
    ASSERT_NE(r, nullptr) << error;
    for (int f = 1; f <= 4; ++f) {
      SCOPED_TRACE((with_large ? "both, frame " : "the small board, frame ") + std::to_string(f));
      r->BeginFrame(100, 100, {0, 0, 0, 1});
      if (with_large) r->DrawSprite(large, 50, 50, 150, 150, 0, false, false, {});
      r->DrawSprite(small, 80, 80, 30, 30, 0, false, false, {});
      r->Present();
      SurfacePtr shot = CaptureRgba(*r, (scratch.path / "shot.png").string());
      ASSERT_NE(shot, nullptr);
      ASSERT_EQ(canvas.shown.size(), static_cast<size_t>(shot->pitch) * shot->h);
      EXPECT_EQ(std::memcmp(canvas.shown.data(), shot->pixels, canvas.shown.size()), 0) << "the canvas shows the frame";
      const bool filtered = f > 2;
      EXPECT_EQ(greys(70, 70, 90, 90) > 100, filtered) << "the small board: grey once filtered, else black or white";
      if (with_large) {
        EXPECT_EQ(greys(0, 0, 60, 60) > 3000, filtered) << "the large board";
      }
    }
  }
}
}  // namespace
}  // namespace engine
