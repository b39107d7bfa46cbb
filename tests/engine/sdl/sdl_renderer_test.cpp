#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, Rgb c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255};
constexpr Rgb CLEAR{10, 20, 30};
constexpr Color CLEAR_COLOR{10 / 255.f, 20 / 255.f, 30 / 255.f, 1};

// A 100x100 screen and an 8x8 image of four quadrants: red top-left, green top-right,
// blue bottom-left, white bottom-right. Window mode runs on SDL's offscreen video driver,
// so both modes are checked without a display.
class SdlRendererTest : public ::testing::TestWithParam<SdlRenderer::Mode> {
 protected:
  static std::unique_ptr<SdlRenderer> Open(int w, int h) {
    std::string error;
    return GetParam() == SdlRenderer::Mode::Window
               ? SdlRenderer::OpenWindow("test", w, h, nullptr, RendererChoice::Cheapest, error)
               : SdlRenderer::OpenOffscreen(w, h, error);
  }
  void SetUp() override {
    quadrants.file = (dir / "quadrants.png").string();
    quadrants.width = quadrants.height = 8;
    WriteQuadrants(quadrants.file);
    renderer = Open(100, 100);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(100, 100, CLEAR_COLOR);
  }
  void TearDown() override { renderer.reset(); }

  static void WriteQuadrants(const std::string& path) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    auto fill = [&](int x, int y, Rgb c) {
      SDL_Rect r{x, y, 4, 4};
      SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    };
    fill(0, 0, RED), fill(4, 0, GREEN), fill(0, 4, BLUE), fill(4, 4, WHITE);
    ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
  }

  // What has been drawn so far, read back through a capture.
  SurfacePtr Shot() { return CaptureRgba(*renderer, (dir / "shot.png").string()); }
  static Rgb At(const SurfacePtr& s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Each quadrant's centre inside `area`, and clear colour just outside each edge.
  void ExpectQuadrants(Rect area, Rgb top_left, Rgb top_right, Rgb bottom_left, Rgb bottom_right) {
    SurfacePtr s = Shot();
    int l = static_cast<int>(area.left), t = static_cast<int>(area.top);
    int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    EXPECT_EQ(At(s, l + w / 4, t + h / 4), top_left);
    EXPECT_EQ(At(s, l + 3 * w / 4, t + h / 4), top_right);
    EXPECT_EQ(At(s, l + w / 4, t + 3 * h / 4), bottom_left);
    EXPECT_EQ(At(s, l + 3 * w / 4, t + 3 * h / 4), bottom_right);
    EXPECT_EQ(At(s, l - 5, t + h / 2), CLEAR);
    EXPECT_EQ(At(s, l + w + 5, t + h / 2), CLEAR);
    EXPECT_EQ(At(s, l + w / 2, t - 5), CLEAR);
    EXPECT_EQ(At(s, l + w / 2, t + h + 5), CLEAR);
  }
  // The sprite quad of most tests: 40x40 centred on (50, 50).
  void ExpectQuadrants(Rgb top_left, Rgb top_right, Rgb bottom_left, Rgb bottom_right) {
    ExpectQuadrants({30, 30, 40, 40}, top_left, top_right, bottom_left, bottom_right);
  }

  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ::test::TempDir scratch;
  const fs::path dir = scratch.path;
  Texture quadrants;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_P(SdlRendererTest, SpriteIsCentredOnItsPointAndTheRestIsClearColour) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  ExpectQuadrants(RED, GREEN, BLUE, WHITE);
}

TEST_P(SdlRendererTest, FlipsMirrorAboutTheQuadCentre) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, true, false, {});
  ExpectQuadrants(GREEN, RED, WHITE, BLUE);
  renderer->BeginFrame(100, 100, CLEAR_COLOR);
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, true, {});
  ExpectQuadrants(BLUE, WHITE, RED, GREEN);
}

TEST_P(SdlRendererTest, PositiveAngleTurnsClockwiseAboutTheQuadCentre) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 90, false, false, {});
  ExpectQuadrants(BLUE, RED, WHITE, GREEN);
}

TEST_P(SdlRendererTest, TintMultipliesColourAndAlphaBlendsOverTheFrame) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {1, 0.5f, 0, 1});
  SurfacePtr s = Shot();
  EXPECT_EQ(At(s, 60, 60), (Rgb{255, 128, 0}));
  EXPECT_EQ(At(s, 40, 40), (Rgb{255, 0, 0}));

  renderer->BeginFrame(100, 100, {0, 0, 0, 1});
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {1, 1, 1, 0.5f});
  s = Shot();
  EXPECT_NEAR(At(s, 60, 60).r, 128, 1);
  EXPECT_NEAR(At(s, 60, 60).b, 128, 1);
}

// A frame hidden under an opaque picture needs no clear; any other frame still gets one, the
// next frame after a hidden one included, and a see-through picture blends over it.
TEST_P(SdlRendererTest, OnlyAFrameHiddenUnderAnOpaquePictureGoesUncleared) {
  renderer->DrawSprite(quadrants, 50, 50, 100, 100, 0, false, false, {});
  EXPECT_EQ(At(Shot(), 75, 75), WHITE);
  renderer->BeginFrame(100, 100, CLEAR_COLOR);
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  ExpectQuadrants(RED, GREEN, BLUE, WHITE);

  Texture veil;  // white at half strength
  veil.file = (dir / "veil.png").string();
  veil.width = veil.height = 4;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 128));
  ASSERT_EQ(IMG_SavePNG(pixels.get(), veil.file.c_str()), 0) << IMG_GetError();
  renderer->BeginFrame(100, 100, {0, 0, 0, 1});
  renderer->DrawGui(veil, {0, 0, 100, 100}, {});
  EXPECT_NEAR(At(Shot(), 50, 50).g, 128, 1) << "blended over the cleared frame";
}

// Where the output keeps its pixels a frame composes only what changed; what the frame shows
// besides its pictures changes all of it, and a picture drawn after a capture still shows whole.
TEST_P(SdlRendererTest, APartialFrameStillShowsANewClearColourAndPicturesDrawnAfterACapture) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  renderer->Present();
  renderer->BeginFrame(100, 100, {0, 1, 0, 1});
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  SurfacePtr s = Shot();
  EXPECT_EQ(At(s, 2, 2), GREEN) << "the new clear colour, where nothing else changed";
  EXPECT_EQ(At(s, 97, 97), GREEN);
  renderer->Present();

  renderer->BeginFrame(100, 100, {0, 1, 0, 1});
  renderer->DrawSprite(quadrants, 52, 50, 40, 40, 0, false, false, {});
  Shot();  // composes the step to the right, and only that
  renderer->DrawGui(quadrants, {70, 70, 20, 20}, {});
  s = Shot();
  EXPECT_EQ(At(s, 75, 75), RED) << "drawn after the capture, outside what it composed";
  EXPECT_EQ(At(s, 85, 85), WHITE);
}

// An 8 x 8 palette PNG, red on the left and blue of `alpha` on the right (its second entry's tRNS),
// which SDL_image loads as a palette picture, with a colour key for an alpha of 0; its pixels are
// stored uncompressed, as IMG_SavePNG keeps no tRNS.
void WritePalettePng(const std::string& path, char alpha) {
  std::string png = "\x89PNG\r\n\x1a\n";
  const auto chunk = [&](const char* type, const std::string& data) {
    const std::string typed = type + data;
    const Uint32 crc = SDL_crc32(0, typed.data(), typed.size());
    for (Uint32 v : {static_cast<Uint32>(data.size())})
      for (int s = 24; s >= 0; s -= 8) png += static_cast<char>(v >> s & 0xff);
    png += typed;
    for (int s = 24; s >= 0; s -= 8) png += static_cast<char>(crc >> s & 0xff);
  };
  chunk("IHDR", std::string("\0\0\0\x08\0\0\0\x08\x08\x03\0\0\0", 13));
  chunk("PLTE", std::string("\xff\0\0\0\0\xff", 6));
  chunk("tRNS", std::string("\xff") + alpha);
  std::string rows;
  for (int y = 0; y < 8; ++y) rows += std::string("\0\0\0\0\0\x01\x01\x01\x01", 9);
  Uint32 a = 1, b = 0;  // Adler-32 of the rows
  for (unsigned char c : rows) a = (a + c) % 65521, b = (b + a) % 65521;
  const Uint32 adler = b << 16 | a;
  std::string z("\x78\x01\x01", 3);
  z += static_cast<char>(rows.size() & 0xff), z += static_cast<char>(rows.size() >> 8);
  z += static_cast<char>(~rows.size() & 0xff), z += static_cast<char>((~rows.size() >> 8) & 0xff);
  z += rows;
  for (int s = 24; s >= 0; s -= 8) z += static_cast<char>(adler >> s & 0xff);
  chunk("IDAT", z);
  chunk("IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

// A palette picture's see-through entries let the frame show through: a single one is a colour
// key on a palette picture, several alphas make SDL_image load it with an alpha channel.
TEST_P(SdlRendererTest, APalettePictureShowsTheFrameThroughItsSeeThroughEntries) {
  const struct {
    char alpha;
    Rgb right;
  } cases[] = {{0, CLEAR}, {static_cast<char>(128), {5, 10, 142}}};  // blue at half over the clear colour
  for (const auto& c : cases) {
    Texture palette;
    palette.file = (dir / ("palette" + std::to_string(static_cast<unsigned char>(c.alpha)) + ".png")).string();
    palette.width = palette.height = 8;
    WritePalettePng(palette.file, c.alpha);
    SurfacePtr read(IMG_Load(palette.file.c_str()), SDL_FreeSurface);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    ASSERT_EQ(c.alpha == 0, SDL_ISPIXELFORMAT_INDEXED(read->format->format) && SDL_HasColorKey(read.get()));
    for (float size : {8.0f, 40.0f}) {
      SCOPED_TRACE(palette.file + " at " + std::to_string(static_cast<int>(size)));
      renderer->BeginFrame(100, 100, CLEAR_COLOR);
      renderer->DrawGui(palette, {30, 30, size, size}, {});
      SurfacePtr shot = Shot();
      EXPECT_EQ(At(shot, 31, 31), RED);
      const Rgb right = At(shot, 30 + static_cast<int>(size) - 2, 31);
      EXPECT_NEAR(right.r, c.right.r, 2);
      EXPECT_NEAR(right.g, c.right.g, 2);
      EXPECT_NEAR(right.b, c.right.b, 2);
      renderer->Present();
    }
  }
}

// A prepared picture lands on the nearest whole pixel: the field's background, placed at -252 on
// a 1080 x 1920 screen, comes as -251.9996, which SDL would cut to -251.
TEST_P(SdlRendererTest, APictureLandsOnTheNearestWholePixel) {
  const struct {
    float top;
    Rgb at_row_0;
  } cases[] = {{-3.9996f, BLUE}, {-3.6f, BLUE}, {-3.4f, RED}, {-0.0004f, RED}};
  for (const auto& c : cases) {
    renderer->BeginFrame(100, 100, CLEAR_COLOR);
    renderer->DrawGui(quadrants, {10, c.top, 8, 8}, {});
    SurfacePtr s = Shot();
    EXPECT_EQ(At(s, 11, 0), c.at_row_0) << c.top;
    renderer->Present();
  }
}

TEST_P(SdlRendererTest, GuiIsStretchedIntoItsRectFromTheTopLeft) {
  renderer->DrawGui(quadrants, {10, 20, 40, 60}, {});
  ExpectQuadrants({10, 20, 40, 60}, RED, GREEN, BLUE, WHITE);
}

TEST_P(SdlRendererTest, CaptureWritesAPngOfTheScreenSizeAndFollowsASizeChange) {
  std::string path = (dir / "capture.png").string();
  std::string error;
  ASSERT_TRUE(renderer->Capture(path, error)) << error;
  SurfacePtr read(IMG_Load(path.c_str()), SDL_FreeSurface);
  ASSERT_NE(read, nullptr) << IMG_GetError();
  EXPECT_EQ(read->w, 100);
  EXPECT_EQ(read->h, 100);

  renderer->BeginFrame(30, 60, CLEAR_COLOR);
  renderer->DrawSprite(quadrants, 15, 30, 20, 20, 0, false, false, {});
  ASSERT_TRUE(renderer->Capture(path, error)) << error;
  read.reset(IMG_Load(path.c_str()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, 30);
  EXPECT_EQ(read->h, 60);
  SurfacePtr s = Shot();
  EXPECT_EQ(At(s, 10, 25), RED) << "textures made before the size change still draw";
}

// The caller logs it: the host names the file in front of the reason.
TEST_P(SdlRendererTest, CaptureToAnUnwritablePathFailsWithItsReasonAndLogsNothing) {
  Log::Reset();
  std::string error;
  EXPECT_FALSE(renderer->Capture((dir / "no" / "such" / "folder.png").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().back();
}

TEST_P(SdlRendererTest, UndecodableTextureDrawsNothingAndLogsOnce) {
  Texture broken;
  broken.file = (dir / "broken.png").string();
  { std::ofstream(broken.file) << "not a png"; }
  Log::Reset();
  renderer->DrawSprite(broken, 50, 50, 40, 40, 0, false, false, {});
  renderer->DrawGui(broken, {0, 0, 100, 100}, {});
  EXPECT_EQ(Log::Recent().size(), 1u);
  SurfacePtr s = Shot();
  EXPECT_EQ(At(s, 50, 50), CLEAR);
}

// The decoder is never handed a picture over the side limit, whatever the store was told.
TEST_P(SdlRendererTest, APictureOverTheSideLimitIsNotDecodedAndDrawsNothing) {
  Texture wide;  // a real picture, one pixel too wide
  wide.file = (dir / "wide.png").string();
  wide.width = 8193;
  wide.height = 2;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 8193, 2, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(pixels.get(), wide.file.c_str()), 0) << IMG_GetError();
  Texture huge;  // a header claiming 65535 x 65535
  huge.file = (dir / "huge.png").string();
  huge.width = huge.height = 65535;
  ::test::WritePng(huge.file, 65535, 65535);
  for (const Texture* t : {&wide, &huge}) {
    SCOPED_TRACE(t->file);
    Log::Reset();
    renderer->DrawSprite(*t, 50, 50, 40, 40, 0, false, false, {});
    renderer->DrawGui(*t, {0, 0, 100, 100}, {});
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent().front().find(t->file), std::string::npos) << Log::Recent().front();
    EXPECT_NE(Log::Recent().front().find("over 8192"), std::string::npos) << Log::Recent().front();
    EXPECT_EQ(At(Shot(), 50, 50), CLEAR);
  }
}

TEST_P(SdlRendererTest, CachedTextureOutlivesItsRendererAndDrawsOnTheNextOne) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  renderer = Open(100, 100);
  ASSERT_NE(renderer, nullptr);
  renderer->BeginFrame(100, 100, CLEAR_COLOR);
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  ExpectQuadrants(RED, GREEN, BLUE, WHITE);
  renderer.reset();
  quadrants.backend_cache[SdlRenderer::CacheSlot(GetParam())].reset();  // after its renderer: frees nothing twice
}

TEST_P(SdlRendererTest, PresentLeavesTheNextFrameDrawable) {
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, false, false, {});
  renderer->Present();
  renderer->BeginFrame(100, 100, CLEAR_COLOR);
  renderer->DrawSprite(quadrants, 50, 50, 40, 40, 0, true, false, {});
  ExpectQuadrants(GREEN, RED, WHITE, BLUE);
}

INSTANTIATE_TEST_SUITE_P(Modes, SdlRendererTest,
                         ::testing::Values(SdlRenderer::Mode::Window, SdlRenderer::Mode::Offscreen),
                         [](const auto& info) {
                           return info.param == SdlRenderer::Mode::Window ? "Window" : "Offscreen";
                         });

}  // namespace
}  // namespace engine
