// The ending screen's layout and its GUI pass: the backdrop under its own tint,
// then the one picture widget of the phase under the picture's tint.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "game/ending/ending.h"
#include "game/gui/gui_resources.h"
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
