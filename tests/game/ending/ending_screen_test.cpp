// The ending screen's layout and its GUI pass: the backdrop under its own tint,
// then the one picture widget of the phase under the picture's tint.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/resources/resources.h"
#include "game/ending/ending.h"
#include "game/gui/gui_resources.h"
#include "tests/engine/sdl/rgba_shot.h"
#include "tests/game/gui/gui_recording.h"

namespace {

using game::Ending;
using G = game::GuiResources;

class EndingScreen : public test::GuiRecording {
 protected:
  void SetUp() override {
    GuiRecording::SetUp();
    G::Reset();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Screen::orientation = engine::Orientation::Portrait;
    engine::Device::platform = engine::Platform::Android;
    G::Init();
    G::StartEnding();
    game::Textures::ending_back = test::Picture("back");
    game::Textures::ending = test::Picture("picture");
  }
  void TearDown() override {
    G::Reset();
    engine::Screen::Reset();
    engine::Device::platform = engine::Platform::Desktop;
    GuiRecording::TearDown();
  }
  static void ExpectRect(const std::string& what, const engine::Rect& r, std::array<float, 4> want) {
    EXPECT_NEAR(r.left, want[0], 1e-2) << what << " left";
    EXPECT_NEAR(r.top, want[1], 1e-2) << what << " top";
    EXPECT_NEAR(r.width, want[2], 1e-2) << what << " width";
    EXPECT_NEAR(r.height, want[3], 1e-2) << what << " height";
  }
};

}  // namespace

TEST_F(EndingScreen, TheBackdropCoversTheScreenAndThePicturesSitAroundTheMiddle) {
  // One design pixel is 1080 / 640 = 1.6875 screen pixels.
  ExpectRect("ending_back", G::ending_back->rect, {0, 0, 18225, 32400});
  ExpectRect("ending_desc", G::ending_desc->rect, {138.0375f, 527.6625f, 803.925f, 864.675f});
  ExpectRect("ending_img", G::ending_img->rect, {0, 420, 1080, 675});
  ExpectRect("ending_str", G::ending_str->rect, {205.03125f, 875.625f, 669.9375f, 84.375f});
  EXPECT_NEAR(G::size.w, 669.9375f, 1e-2) << "the last widget's size stays the current one";
}

TEST_F(EndingScreen, TheGuiPassDrawsTheBackdropAndThePictureOfThePhase) {
  Ending ending;
  ending.back_color = {1, 1, 1, 0.6f};
  ending.color = {1, 1, 1, 0.4f};
  EXPECT_TRUE(Drawn([&] { ending.OnGuiPass(); }).empty()) << "nothing before the ending runs";

  ending.running = true;
  struct Case {
    int status;
    const G::Slot<game::GuiUtils>* widget;
  };
  const Case cases[] = {
      {Ending::ENDING_NONE, nullptr},
      {Ending::ENDING_DESC, &G::ending_desc},
      {Ending::ENDING_IMG, &G::ending_img},
      {Ending::ENDING_STR, &G::ending_str},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ending::StatusName(c.status));
    ending.ending_status = c.status;
    std::vector<test::GuiDraw> drawn = Drawn([&] { ending.OnGuiPass(); });
    ASSERT_EQ(drawn.size(), c.widget ? 2u : 1u);
    EXPECT_EQ(drawn[0].path, "back");
    EXPECT_EQ(drawn[0].color, ending.back_color);
    ExpectRect("backdrop", drawn[0].rect, {0, 0, 18225, 32400});
    if (!c.widget) continue;
    EXPECT_EQ(drawn[1].path, "picture");
    EXPECT_EQ(drawn[1].color, ending.color);
    const engine::Rect& r = (*c.widget)->rect;
    ExpectRect("picture", drawn[1].rect, {r.left, r.top, r.width, r.height});
  }

  // A phase whose picture is missing shows the backdrop alone.
  game::Textures::ending = nullptr;
  ending.ending_status = Ending::ENDING_DESC;
  EXPECT_EQ(Drawn([&] { ending.OnGuiPass(); }).size(), 1u);
}

// The sky over the backdrop: on every screen shape from a 3:4 tablet to a 9:21 phone the moon and
// each star lie whole on the screen and are shown no larger than their pictures, so none is
// magnified into a smear; they are drawn under the backdrop's tint, before the phase's picture.
TEST_F(EndingScreen, TheNightSkyShowsWholeAndUnmagnifiedOnEveryScreenShape) {
  const auto roots = engine::Resources::roots();
  engine::Resources::SetRoots({PUCCO_TEST_RES});
  game::Textures::ending_moon = engine::Resources::LoadTexture("img/a_effect/moon");
  game::Textures::ending_star = engine::Resources::LoadTexture("img/a_effect/star");
  ASSERT_TRUE(game::Textures::ending_moon && game::Textures::ending_star) << "the pack draws the sky's lights";
  const std::array<std::array<int, 2>, 6> screens = {{{1536, 2048}, {720, 1280}, {1080, 1920}, {1080, 2338}, {1080, 2400}, {1080, 2520}}};
  for (const auto& [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::width = w;
    engine::Screen::height = h;
    G::Reset();
    G::Init();
    G::StartEnding();
    Ending ending;
    ending.running = true;
    ending.back_color = {1, 1, 1, 0.6f};
    ending.ending_status = Ending::ENDING_DESC;
    std::vector<test::GuiDraw> drawn = Drawn([&] { ending.OnGuiPass(); });
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn.front().path, "back");
    EXPECT_EQ(drawn.back().path, "picture") << "the phase's picture lies over the sky";
    int moons = 0;
    for (size_t i = 1; i + 1 < drawn.size(); ++i) {
      const test::GuiDraw& d = drawn[i];
      const engine::Texture& t = *(d.path == game::Textures::ending_moon->path ? game::Textures::ending_moon : game::Textures::ending_star);
      moons += &t == game::Textures::ending_moon.get();
      EXPECT_EQ(d.color, ending.back_color) << d.path;
      EXPECT_GE(d.rect.left, 0) << d.path;
      EXPECT_GE(d.rect.top, 0) << d.path;
      EXPECT_LE(d.rect.left + d.rect.width, w) << d.path;
      EXPECT_LE(d.rect.top + d.rect.height, h) << d.path;
      EXPECT_LE(d.rect.width, t.width) << d.path << " magnified";
      EXPECT_LE(d.rect.height, t.height) << d.path << " magnified";
    }
    EXPECT_EQ(moons, 1);
  }
  engine::Resources::SetRoots(roots);
}

// What a screen shows of the backdrop is its corner stretched 35 to 110 times: the pack draws
// it as a plain gradient, with no detail there to smear.
TEST(EndingBackdrop, ItsVisibleCornerIsAPlainGradient) {
  const std::string file = std::string(PUCCO_TEST_RES) + "/img/a_ending/ending_back.png";
  engine::SurfacePtr read(IMG_Load(file.c_str()), SDL_FreeSurface);
  ASSERT_NE(read, nullptr) << IMG_GetError();
  engine::SurfacePtr rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  ASSERT_NE(rgba, nullptr);
  // A 540-wide screen, the narrowest we fit, shows 64 / 540 of each side.
  const int corner = rgba->w * 64 / 540 + 1;
  ASSERT_LE(corner, rgba->h);
  const auto px = [&](int x, int y, int c) {
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + c];
  };
  for (int y = 0; y < corner; ++y)
    for (int x = 0; x < corner; ++x)
      for (int c = 0; c < 4; ++c) {
        ASSERT_NEAR(px(x, y, c), px(0, y, c), 1) << "detail at " << x << "," << y;
        if (y > 0) {
          ASSERT_NEAR(px(x, y, c), px(x, y - 1, c), 4) << "a step between rows " << y - 1 << " and " << y;
        }
      }
  EXPECT_EQ(px(0, 0, 3), 255) << "the backdrop is opaque";
}
