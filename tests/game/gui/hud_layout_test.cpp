// Screen metrics and the main HUD layout: the figures of the reference phone,
// other orientations and tall screens, and the scene objects FixUI keeps fitted.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "game/gui/fix_ui.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/game/gui/layout_fixture.h"
#include "tests/support/test_host.h"

namespace {

using game::Data;
using game::GuiResources;
using game::Size;
using G = GuiResources;

class HudLayout : public test::LayoutFixture {};

}  // namespace

TEST_F(HudLayout, TheReferencePhoneGetsTheDesignedFigures) {
  Screen(1080, 1920);
  EXPECT_FLOAT_EQ(G::scr_w, 1080);
  EXPECT_FLOAT_EQ(G::scr_h, 1920);
  EXPECT_FLOAT_EQ(G::scr_wc, 540);
  EXPECT_FLOAT_EQ(G::scr_hc, 960);
  EXPECT_FLOAT_EQ(G::pad, 24);
  EXPECT_NEAR(G::ad, 199.872, 1e-3);
  Size s = Size::GetRectByWidth(37, 18);
  EXPECT_FLOAT_EQ(s.w, 62.4375f);
  EXPECT_FLOAT_EQ(s.h, 30.375f);

  Data::level = 0;  // the next level needs 30
  G::StartMain();
  G::SetEnergyGauge(5, 30);
  const float icon_top = 1920 - 151.875f - 199.872f;
  const struct {
    const char* name;
    engine::Rect rect;
    std::array<float, 4> want;
  } rows[] = {
      {"energy_str", G::energy_str->rect, {48, 24, 62.4375f, 30.375f}},
      {"energy_gauge", G::energy_gauge->rect, {24, 54.375f, 300.375f, 43.875f}},
      {"ending_per", G::ending_per->rect, {698.25f, 24, 357.75f, 50.625f}},
      {"icon_status", G::icon_status->rect, {928.125f, icon_top, 151.875f, 151.875f}},
      {"icon_retry", G::icon_retry->rect, {776.25f, icon_top, 151.875f, 151.875f}},
      {"tweet", G::tweet->rect, {12, 1605.378f, 138.375f, 114.75f}},
      {"icon_volume", G::icon_volume->rect, {150.375f, 1605.378f, 138.375f, 114.75f}},
      {"reward_icon", G::reward_icon->rect, {0, 1412.628f, 168.75f, 168.75f}},
      {"game_desc", G::game_desc->rect, {261.5625f, 960, 556.875f, 200.8125f}},
      {"review_desc", G::review_desc->rect, {210.09375f, 752.4375f, 659.8125f, 415.125f}},
  };
  for (const auto& row : rows) ExpectRect(row.name, row.rect, row.want);

  // The bottom row stands on the banner band, left to right without overlaps.
  const engine::Rect* row_order[] = {&G::tweet->rect,       &G::icon_volume->rect, &G::icon_tobrel->rect,
                                     &G::icon_review->rect, &G::icon_retry->rect,  &G::icon_status->rect};
  for (size_t i = 0; i < std::size(row_order); ++i)
    EXPECT_NEAR(row_order[i]->top + row_order[i]->height, 1920 - G::ad, 1e-3) << i;
  for (size_t i = 1; i < std::size(row_order); ++i)
    EXPECT_LE(row_order[i - 1]->left + row_order[i - 1]->width, row_order[i]->left) << i;
  EXPECT_FLOAT_EQ(G::icon_status->rect.left + G::icon_status->rect.width, 1080);
  EXPECT_EQ(G::icon_retry->running, game::GuiUtils::GUI_BRINK);

  // The review buttons: yes, a gap of a tenth of a button, then no (centred) and refuse.
  const float bw = 0.266f * 659.8125f;
  EXPECT_NEAR(G::review_no->rect.left + 0.5f * bw, 540, 1e-3);
  EXPECT_NEAR(G::review_no->rect.left - (G::review_yes->rect.left + bw), 0.1f * bw, 1e-3);
  EXPECT_NEAR(G::review_refuse->rect.left, G::review_no->rect.left + bw, 1e-3);
  // The reward buttons are sized from the review panel.
  EXPECT_NEAR(G::reward_yes->rect.width, 0.55f * 659.8125f, 1e-3);
  EXPECT_NEAR(G::reward_yes->rect.left, G::reward_prompt->rect.left + 0.5f * G::reward_prompt->rect.width, 1e-3);

  // An empty gauge and a two-digit "cur/30" from the middle of the bar.
  EXPECT_FLOAT_EQ(G::energy_gauge->current, 0);
  EXPECT_EQ(G::energy_num->DIGIT_COUNT, 2);
  EXPECT_FLOAT_EQ(G::energy_num->rect[0].left, 24 + 0.5f * 300.375f);
  EXPECT_EQ(G::energy_num->MAX, 30);
  EXPECT_TRUE(G::energy_num->max_enable);
  G::SetEnergyGauge(30, 30);
  EXPECT_FLOAT_EQ(G::energy_gauge->current, G::energy_gauge->GAUGE_MAX);
  Data::level = 2;  // 100 for the next level: three digits
  G::SetEnergyGauge(0, 100);
  EXPECT_EQ(G::energy_num->DIGIT_COUNT, 3);
  EXPECT_FLOAT_EQ(G::energy_num->rect[0].left, 24 + 0.45f * 300.375f);

  // The rival's bar mirrors the energy bar under the ending percentage; the power bar is under energy.
  G::StartPowerGauge(0, Data::POWER_MAX);
  G::StartEnemyGauge(150, Data::ENEMY_HP_MAX);
  ExpectRect("enemy_gauge", G::enemy_gauge->rect,
             {1080 - 300.375f - 24, G::enemy_str->rect.top + G::enemy_str->rect.height, 300.375f, 43.875f});
  EXPECT_NEAR(G::enemy_str->rect.top, 24 + 1.1f * 50.625f, 1e-3);
  EXPECT_NEAR(G::power_str->rect.top, 54.375f + 43.875f + 12, 1e-3);
  EXPECT_NEAR(G::power_gauge->rect.width, 106.8f * 1.6875f, 1e-3);

  G::StartQuery();
  EXPECT_NEAR(G::query->rect.left + 0.5f * G::query->rect.width, 540, 1e-3);
  EXPECT_NEAR(G::query_yes->rect.left + G::query_yes->rect.width, 540 - 0.2f * 124.8f * 1.6875f, 1e-3);
  EXPECT_FLOAT_EQ(G::query_no->rect.left, 540 + 48);
}

TEST_F(HudLayout, TheDesignScreenIsOneToOne) {
  Screen(640, 960);
  Size s = Size::GetRectByWidth(212, 30);
  EXPECT_FLOAT_EQ(s.w, 212);
  EXPECT_FLOAT_EQ(s.h, 30);
  s = Size::GetRectByHeight(212, 30);
  EXPECT_FLOAT_EQ(s.w, 212);
  EXPECT_FLOAT_EQ(s.h, 30);
}

TEST_F(HudLayout, ALayoutIsAlwaysComputedForThePortraitShape) {
  struct Case {
    int w, h;
    engine::Orientation o;
    float scr_w, scr_h;
  };
  const Case cases[] = {
      {1920, 1080, engine::Orientation::LandscapeLeft, 1080, 1920},
      {1920, 1080, engine::Orientation::LandscapeRight, 1080, 1920},
      {1080, 1920, engine::Orientation::PortraitUpsideDown, 1920, 1080},  // not upright: swapped too
  };
  for (const Case& c : cases) {
    Screen(c.w, c.h, c.o);
    EXPECT_FLOAT_EQ(G::scr_w, c.scr_w);
    EXPECT_FLOAT_EQ(G::scr_h, c.scr_h);
    EXPECT_FLOAT_EQ(G::pad, c.scr_h / 80);
    EXPECT_FLOAT_EQ(Size::GetRectByWidth(640, 10).w, c.scr_w);
    EXPECT_FLOAT_EQ(Size::GetRectByHeight(10, 960).h, c.scr_h);
  }
}

TEST_F(HudLayout, OnlyATallIPhoneWidensTheBannerBandAndLowersTheTopRow) {
  struct Case {
    int w, h;
    engine::Platform p;
    bool tall;
  };
  const Case cases[] = {
      {1125, 2436, engine::Platform::IOS, true},
      {1242, 2208, engine::Platform::IOS, false},
      {1080, 2160, engine::Platform::IOS, false},  // exactly 2:1 is not tall
      {1080, 2161, engine::Platform::IOS, true},
      {1080, 2400, engine::Platform::Android, false},
      {1080, 2400, engine::Platform::Desktop, false},
  };
  for (const Case& c : cases) {
    Screen(c.w, c.h, engine::Orientation::Portrait, c.p);
    EXPECT_EQ(G::IsIPhoneX(), c.tall) << c.w << "x" << c.h;
    EXPECT_NEAR(G::ad, c.h * 0.1041f + (c.tall ? 100 : 0), 1e-3);
    G::StartMain();
    EXPECT_FLOAT_EQ(G::energy_str->rect.top, (c.tall ? 4 : 1) * G::pad);
    EXPECT_FLOAT_EQ(G::ending_per->rect.top, (c.tall ? 4 : 1) * G::pad);
  }
}

TEST_F(HudLayout, TheFirstWideSizeTurnsGetRectToTheHeightForGood) {
  Screen(1080, 2400);
  EXPECT_EQ(Size::ratio_type, Size::RATIO_TYPE::WIDTH);
  EXPECT_FLOAT_EQ(Size::GetRect(60, 96).w, 101.25f);  // by width, and narrower than the design screen
  Size(10, 20);
  EXPECT_EQ(Size::ratio_type, Size::RATIO_TYPE::WIDTH);
  Size(37, 18);
  EXPECT_EQ(Size::ratio_type, Size::RATIO_TYPE::HEIGHT);
  Size(10, 20);
  EXPECT_EQ(Size::ratio_type, Size::RATIO_TYPE::HEIGHT);
  EXPECT_FLOAT_EQ(Size::GetRect(64, 96).h, 240);  // by height now
  G::Reset();
  EXPECT_EQ(Size::ratio_type, Size::RATIO_TYPE::WIDTH);
}

TEST_F(HudLayout, TheEndingPercentageShowsTheEndingsSeenAtOnce) {
  Screen(1080, 1920);
  for (auto [endings, percent] : {std::pair{std::array{0, 0, 0, 0}, 0}, std::pair{std::array{1, 0, 1, 0}, 50},
                                  std::pair{std::array{1, 1, 1, 1}, 100}}) {
    Data::ending_enabled = endings;
    G::StartMain();
    EXPECT_EQ(G::ending_per_num->current, percent);
    EXPECT_EQ(G::ending_per_num->DIGIT_COUNT, 3);
    EXPECT_TRUE(G::ending_per_num->white);
    EXPECT_FALSE(G::ending_per_num->max_enable);
  }
}

TEST_F(HudLayout, ResetEmptiesEverySlotAndTheMetrics) {
  Screen(1080, 1920);
  G::StartMain();
  G::SetEnergyGauge(0, 30);
  G::StartQuery();
  int filled = 0;
  for (const auto& ref : G::Slots()) filled += G::FilledRect(ref).has_value();
  EXPECT_EQ(filled, 25);  // the main screen's and the question's
  G::Reset();
  for (const auto& ref : G::Slots()) EXPECT_FALSE(G::FilledRect(ref).has_value()) << ref.name;
  EXPECT_FLOAT_EQ(G::scr_w, 0);
  EXPECT_FLOAT_EQ(G::ad, 0);
}

namespace {

class FixUIFit : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    auto& cam = h.scene().Create("Main Camera").AddComponent<engine::Camera>();
    cam.orthographic_size = 8;  // 120 px a unit
    auto& fix_obj = h.scene().Create("Book");
    fix = &fix_obj.AddComponent<game::FixUI>();
    fix->target = &cam;
    panel = &h.scene().Create("panel");
    button = &h.scene().Create("button");
    button->transform().local_position = {3, 3, 7};
  }
  void TearDown() override { engine::Screen::Reset(); }
  test::TestHost h;
  game::FixUI* fix = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* button = nullptr;
};

}  // namespace

TEST_F(FixUIFit, NarrowScreensShrinkTheGroupAndWideOnesKeepFullSize) {
  fix->FixScaleList.push_back({{640, 960}, {panel}});
  fix->SetScale();
  EXPECT_EQ(panel->transform().local_scale, (engine::Vector3{0.84375f, 0.84375f, 1}));
  engine::Screen::width = 1536;
  engine::Screen::height = 2048;
  fix->SetScale();
  EXPECT_EQ(panel->transform().local_scale, (engine::Vector3{1, 1, 1}));
  // A camera that keeps the width of 9 : 16 on a taller phone: the same size on the screen as there.
  engine::Screen::width = 1080;
  engine::Screen::height = 2400;
  fix->target->min_aspect = 0.5625f;
  fix->SetScale();
  EXPECT_EQ(panel->transform().local_scale, (engine::Vector3{0.84375f, 0.84375f, 1}));
  fix->target->min_aspect = 0;
  fix->SetScale();
  EXPECT_FLOAT_EQ(panel->transform().local_scale.x, 0.675f) << "a camera that keeps its height shrinks it with the width";
}

TEST_F(FixUIFit, PinnedObjectsFollowTheScreenAtTheirDepth) {
  fix->FixPosList.push_back({0.5f, 0, button, 0});
  fix->FixPosList.push_back({0.5f, 0.5f, nullptr, 0});  // a template slip is skipped
  fix->Init();  // the depth comes from the scene
  EXPECT_FLOAT_EQ(fix->FixPosList[0].default_z, 7);
  EXPECT_EQ(button->transform().position(), (engine::Vector3{0, -8, 7}));  // bottom centre
  fix->FixPosList[0].posx = 1;
  h.Frames(1);  // and every frame after
  EXPECT_EQ(button->transform().position(), (engine::Vector3{4.5f, -8, 7}));
}
