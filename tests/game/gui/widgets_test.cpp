// The four widget kinds as a player sees them: numbers that count, gauges that
// fill, a blinking icon, a pressed one, and a dialog that fades in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gui/gui_utils.h"
#include "game/gui/gui_utils_dialog.h"
#include "game/gui/gui_utils_gauge.h"
#include "game/gui/gui_utils_num.h"
#include "tests/game/gui/gui_recording.h"
#include "tests/support/allocation_counter.h"

namespace {

using game::GuiUtils;
using game::GuiUtilsDialog;
using game::GuiUtilsGauge;
using game::GuiUtilsNum;
using test::GuiDraw;

class Widgets : public test::GuiRecording {
 protected:
  // The pictures a number draws, one entry per cell: "" for an empty cell.
  std::vector<std::string> Cells(GuiUtilsNum& n) {
    std::vector<std::string> out;
    auto draws = Drawn([&] { n.Draw(false); });
    size_t d = 0;
    for (int i = 0; i < n.DIGIT_COUNT; ++i) {
      bool here = d < draws.size() && draws[d].rect == n.rect[i];
      out.push_back(here ? draws[d++].path : "");
    }
    return out;
  }
  // The shown value after each of `n` draws.
  static std::vector<int> Counts(GuiUtilsNum& num, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      num.Draw(true);
      out.push_back(num.current);
    }
    return out;
  }
};

}  // namespace

TEST_F(Widgets, ANumberShowsItsPlacesRightAlignedAndDropsWhatItCannotHold) {
  struct Case {
    int digits, value;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {3, 7, {"", "", "7"}},       {3, 105, {"1", "0", "5"}}, {3, 1234, {"2", "3", "4"}},
      {2, 0, {"", "0"}},           {4, 1000, {"1", "0", "0", "0"}}, {1, 42, {"2"}},
  };
  for (const Case& c : cases) {
    GuiUtilsNum n(c.digits, 10, 20, 30, 40, 0);
    n.SetNumber(c.value, true);
    EXPECT_EQ(Cells(n), c.cells) << c.value << " in " << c.digits << " cells";
  }
  GuiUtilsNum white(2, 0, 0, 10, 10, 0);
  white.WhiteEnable();
  white.SetNumber(35, true);
  EXPECT_EQ(Cells(white), (std::vector<std::string>{"w3", "w5"}));
}

TEST_F(Widgets, ANumberWithAMaximumDrawsTheSlashAndTheMaximumAfterItsCells) {
  GuiUtilsNum n(3, 100, 50, 20, 30, 120, 15);
  n.SetNumber(40, true);
  auto draws = Drawn([&] { n.Draw(false); });
  std::vector<std::string> paths;
  for (const GuiDraw& d : draws) paths.push_back(d.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"4", "0", "/", "1", "2", "0"}));
  EXPECT_EQ(draws[0].rect, (engine::Rect{120, 50, 20, 30}));  // the empty hundreds cell comes first
  EXPECT_EQ(draws[2].rect, (engine::Rect{160, 50, 15, 30}));  // slash right after the last cell
  EXPECT_EQ(draws[3].rect, (engine::Rect{175, 50, 20, 30}));
  EXPECT_EQ(draws[5].rect, (engine::Rect{215, 50, 20, 30}));
  EXPECT_EQ(n.Bounds(), (engine::Rect{100, 50, 135, 30}));
}

TEST_F(Widgets, ANumberCountsOneStepPerDrawAndFirstDipsByOne) {
  GuiUtilsNum n(3, 0, 0, 10, 10, 0);
  n.SetNumber(3, true);
  n.SetNumber(7, false);
  EXPECT_EQ(n.current, 2);
  EXPECT_EQ(Counts(n, 6), (std::vector<int>{3, 4, 5, 6, 7, 7}));
  n.SetNumber(7, false);  // the same value again: down one and back
  EXPECT_EQ(n.current, 6);
  EXPECT_EQ(Counts(n, 2), (std::vector<int>{7, 7}));
  n.SetNumber(4, false);
  EXPECT_EQ(Counts(n, 3), (std::vector<int>{5, 4, 4}));
  n.SetNumber(40, true);
  EXPECT_EQ(n.current, 40);
  GuiUtilsNum zero(2, 0, 0, 10, 10, 0);
  zero.SetNumber(0, false);  // nothing to dip below
  EXPECT_EQ(zero.current, 0);
}

TEST_F(Widgets, AGaugeGlidesToItsTargetAndShowsOnlyTheFullPictureWhenFull) {
  GuiUtilsGauge g(10, 20, 600, 30, 0, 60);
  g.SetTextures(test::Picture("front"), test::Picture("back"), test::Picture("cap"), test::Picture("fill"),
                test::Picture("full"));
  EXPECT_FLOAT_EQ(g.UPDOWN, 10);
  g.SetNextValue(30, false);
  float previous = g.rect_gauge.width;
  int draws = 0;
  while (g.current < 30 && draws < 100) {
    g.Draw(true);
    ++draws;
    EXPECT_LE(g.rect_gauge.width - previous, g.UPDOWN + 1e-3f);
    previous = g.rect_gauge.width;
  }
  EXPECT_EQ(draws, 30);  // one unit per draw
  EXPECT_FLOAT_EQ(g.rect_gauge.width, 0.45f * 600);
  EXPECT_FLOAT_EQ(g.rect_gauge.left, 70);  // the fill starts after the cap's tenth

  std::vector<std::string> parts;
  for (const GuiDraw& d : Drawn([&] { g.Draw(false); })) parts.push_back(d.path);
  EXPECT_EQ(parts, (std::vector<std::string>{"back", "cap", "fill", "front"}));

  g.SetNextValue(60, true);
  auto full = Drawn([&] { g.Draw(false); });
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].path, "full");
  EXPECT_EQ(full[0].rect, g.rect);
  const float width = g.rect_gauge.width;
  for (int i = 0; i < 10; ++i) g.Draw(false);
  EXPECT_FLOAT_EQ(g.rect_gauge.width, width);  // a full bar does not animate
}

TEST_F(Widgets, AGaugeLosesItsEndCapAtZeroAndAFixedJumpStopsOneStepShort) {
  GuiUtilsGauge g(0, 0, 600, 30, 0, 60);
  g.SetTextures(test::Picture("front"), test::Picture("back"), test::Picture("cap"), test::Picture("fill"),
                test::Picture("full"));
  g.SetNextValue(20, true);
  EXPECT_FLOAT_EQ(g.current, 20);
  EXPECT_FLOAT_EQ(g.rect_gauge.width, 19 * g.UPDOWN);  // the draws finish the way
  for (int i = 0; i < 10; ++i) g.Draw(true);
  EXPECT_FLOAT_EQ(g.rect_gauge.width, g.LIMIT_WIDTH * 20 / 60);

  g.SetNextValue(0, false);
  for (int i = 0; i < 30; ++i) g.Draw(true);
  EXPECT_FLOAT_EQ(g.current, 0);
  std::vector<std::string> parts;
  for (const GuiDraw& d : Drawn([&] { g.Draw(false); })) parts.push_back(d.path);
  EXPECT_EQ(parts, (std::vector<std::string>{"back", "fill", "front"}));
}

TEST_F(Widgets, ABlinkFadesInHoldsAndSnapsBackToInvisible) {
  GuiUtils icon(1, 2, 3, 4);
  icon.Start(GuiUtils::GUI_BRINK);
  auto pic = test::Picture("retry");
  std::vector<float> alpha;
  for (int i = 0; i < 500; ++i)
    for (const GuiDraw& d : Drawn([&] { icon.Draw(pic); })) alpha.push_back(d.color.a);
  ASSERT_EQ(alpha.size(), 500u);
  EXPECT_FLOAT_EQ(alpha[0], 0);
  EXPECT_NEAR(alpha[62], 0.5f, 0.01f);
  for (int i = 126; i < 249; ++i) EXPECT_GE(alpha[i], 1) << "draw " << i;  // above 1 draws opaque too
  EXPECT_LT(alpha[251], 0.02f);  // one cycle is 250 draws, and the next starts from nothing
  EXPECT_NEAR(alpha[312], 0.5f, 0.02f);
  EXPECT_EQ(engine::Gui::color, (engine::Color{1, 1, 1, 1}));  // the tint is given back

  icon.End();
  EXPECT_FLOAT_EQ(Drawn([&] { icon.Draw(pic); })[0].color.a, 1);
  icon.Start(GuiUtils::GUI_BRINK);
  EXPECT_TRUE(Drawn([&] { icon.Draw(nullptr); }).empty());
  EXPECT_FLOAT_EQ(icon.count, 0);  // nothing drawn, no step
}

TEST_F(Widgets, APressedIconStartsGreyAndFaintAndTakesAColourOnlyWhenIdle) {
  GuiUtils icon(0, 0, 10, 10);
  auto pic = test::Picture("status");
  icon.Start(GuiUtils::GUI_CLICK);
  GuiDraw first = Drawn([&] { icon.Draw(pic); })[0];
  EXPECT_EQ(first.color, (engine::Color{0.8f, 0.8f, 0.8f, 0.3f}));
  for (int i = 1; i < 70; ++i) icon.Draw(pic);
  EXPECT_NEAR(Drawn([&] { icon.Draw(pic); })[0].color.a, 1, 1e-3f);

  icon.End();
  const engine::Color red{1, 0, 0, 0.5f};
  EXPECT_EQ(Drawn([&] { icon.DrawWithColor(red, pic); })[0].color, red);
  icon.Start(GuiUtils::GUI_CLICK);
  EXPECT_FLOAT_EQ(Drawn([&] { icon.DrawWithColor(red, pic); })[0].color.r, 0.8f);  // the effect wins
  EXPECT_EQ(engine::Gui::color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(Widgets, ADialogFadesInStaysFadesOutAndEndsAtItsTimeLimit) {
  GuiUtilsDialog d(5, 6, 7, 8);
  auto pic = test::Picture("desc");
  EXPECT_TRUE(Drawn([&] { d.Draw(pic, 1.0f / 60); }).empty());  // hidden until shown
  d.ShowDialog(12);
  std::vector<float> alpha;  // the opacity of each draw, 60 a second
  int frames = 0;
  while (d.show && frames < 1000) {
    if (!Drawn([&] { d.Draw(pic, 1.0f / 60); }).empty()) alpha.push_back(d.alpha);
    ++frames;
  }
  ASSERT_EQ(alpha.size(), static_cast<size_t>(frames));
  EXPECT_NEAR(frames, 720, 1);  // 12 seconds of drawing
  EXPECT_NEAR(alpha[17], 1, 1e-4f);  // full after 18 draws
  EXPECT_GT(alpha[100], 1);          // the fade-in overshoots, which draws opaque
  EXPECT_FLOAT_EQ(alpha[146], 1);    // set to exactly 1 from 2.4 s
  EXPECT_FLOAT_EQ(alpha[503], 1);
  EXPECT_NEAR(alpha[505 + 49], 0, 0.03f);  // transparent 50 draws after 8.4 s
  EXPECT_LT(alpha[600], 0);
  EXPECT_FALSE(d.show);
  EXPECT_FLOAT_EQ(d.alpha, 0.1f);
  EXPECT_TRUE(Drawn([&] { d.Draw(pic, 1.0f / 60); }).empty());
  EXPECT_EQ(engine::Gui::color, (engine::Color{1, 1, 1, 1}));

  d.ShowDialog(1);  // without a picture the clock still runs out
  for (int i = 0; i < 61; ++i) d.Draw(nullptr, 1.0f / 60);
  EXPECT_FALSE(d.show);
}

TEST_F(Widgets, DrawingAllocatesNothing) {
  GuiUtils icon(0, 0, 10, 10);
  icon.Start(GuiUtils::GUI_BRINK);
  GuiUtilsNum num(3, 0, 0, 10, 10, 120, 10);
  num.SetNumber(99, false);
  GuiUtilsGauge gauge(0, 0, 100, 10, 0, 60);
  gauge.SetTextures(test::Picture("f"), test::Picture("b"), test::Picture("l"), test::Picture("t"),
                    test::Picture("m"));
  gauge.SetNextValue(45, false);
  GuiUtilsDialog dialog(0, 0, 10, 10);
  dialog.ShowDialog(12);
  auto pic = test::Picture("p");
  gui.draws.reserve(20000);
  test::AllocationCounter counter;
  for (int i = 0; i < 1000; ++i) {
    icon.Draw(pic);
    icon.DrawWithColor({1, 0, 0, 1}, pic);
    num.Draw(false);
    gauge.Draw(false);
    dialog.Draw(pic, 1.0f / 60);
  }
  EXPECT_EQ(counter.count(), 0u);
}

// A widget's rectangle takes its left and top edges and leaves its right and bottom ones to
// its neighbours, so two widgets side by side never both answer one tap.
TEST_F(Widgets, AButtonAnswersOnItsLeftAndTopEdgesAndNotOnItsRightAndBottomOnes) {
  const GuiUtils button(100.5f, 200.25f, 50, 40);
  struct Case {
    const char* where;
    engine::Vector2 tap;
    bool in;
  };
  const Case cases[] = {
      {"left edge", {100.5f, 220}, true},      {"just left of it", {100.49f, 220}, false},
      {"top edge", {120, 200.25f}, true},      {"just above it", {120, 200.24f}, false},
      {"right edge", {150.5f, 220}, false},    {"just inside the right", {150.49f, 220}, true},
      {"bottom edge", {120, 240.25f}, false},  {"just inside the bottom", {120, 240.24f}, true},
      {"top-left corner", {100.5f, 200.25f}, true}, {"bottom-right corner", {150.5f, 240.25f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(button.Contains(c.tap), c.in) << c.where;
}
