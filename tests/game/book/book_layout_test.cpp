// The book's layout: the figures of the reference phone, the book's rise on tall
// screens, the numbers a page shows, and pages the book never asks for.
#include <gtest/gtest.h>

#include <array>

#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/game/gui/layout_fixture.h"

namespace {

using game::Data;

class BookLayout : public test::LayoutFixture {
 protected:
  // The expected figures are rounded to two decimals, which can put them off by 0.005; the rest is
  // room for float error.
  static constexpr float TWO_DECIMALS = 0.006f;
  static void Open(int rare, int pucco_type, int page) {
    G::StartBook();
    G::ChangeBookPage(rare, pucco_type, page);
  }
};

}  // namespace

// The right-edge check in numbers: the picture's width before its reduction is 247.40 / 0.9 =
// 274.89, and 578.87 + 274.89 plus three pads of about 24 gives 925.76, against 154.24 + 771.53 =
// 925.77 for the book.
TEST_F(BookLayout, TheReferencePhoneGetsTheDesignedFigures) {
  Screen(1080, 1920);
  Open(0, 0, 0);
  // The four buttons share this top and a height of about 126.06, and each starts where the one
  // before it ends, up to rounding: 192.81 + 183.77 = 376.58.
  const float row = 1529.96f, button_h = 74.7f * 1.6875f;
  const struct {
    const char* name;
    engine::Rect rect;
    std::array<float, 4> want;
  } rows[] = {
      {"book_back", G::book_back->rect, {154.24f, 632.68f, 771.53f, 1073.76f}},
      {"n_size", {0, 0, G::n_size.w, G::n_size.h}, {0, 0, 273.375f, 88.09f}},
      {"book_turn", G::book_turn->rect, {178.24f, 553.40f, 273.38f, 88.09f}},
      {"book_b_back", G::book_b_back->rect, {192.81f, row, 183.77f, button_h}},
      {"book_b_prev", G::book_b_prev->rect, {376.58f, row, 142.76f, button_h}},
      {"book_b_next", G::book_b_next->rect, {519.34f, row, 142.76f, button_h}},
      {"book_b_type", G::book_b_type->rect, {662.11f, row, 227.81f, button_h}},
      {"book_desc", G::book_desc->rect, {206.63f, 1121.56f, 666.73f, 384.24f}},
      {"book_pucco", G::book_pucco->rect, {578.87f, 692.68f, 247.40f, 381.51f}},
  };
  for (const auto& r : rows) ExpectRect(r.name, r.rect, r.want, TWO_DECIMALS);

  // The left column reads top to bottom: completion, page number, badge, height, weight, marks.
  const float tops[] = {G::book_complete->rect.top,   G::book_num_level->rect[0].top, G::book_class_1->rect.top,
                        G::book_num_h->rect[0].top,   G::book_num_w->rect[0].top,     G::book_current->rect.top,
                        G::book_final->rect.top};
  // Strictly increasing tops, so two entries on the same height fail as well; the printed index is
  // that of the lower entry of the pair.
  for (size_t i = 1; i < std::size(tops); ++i) EXPECT_LT(tops[i - 1], tops[i]) << i;
  EXPECT_EQ(G::book_current->running, game::GuiUtils::GUI_BRINK);
  // Every picture hangs from the book's right edge.
  EXPECT_NEAR(G::book_pucco->rect.left + G::book_pucco->rect.width / 0.9f + 3 * G::pad,
              G::book_back->rect.left + G::book_back->rect.width, 0.01f);

  // English texts get the wider description box.
  Data::prefix = "_en";
  // Opened again because the rects from the first opening were laid out for the default texts. The
  // box grows from 666.73 x 384.24 to about 703.77 x 405.59.
  Open(0, 0, 0);
  EXPECT_NEAR(G::book_desc->rect.width, 417.05f * 1.6875f, 1e-3);
  EXPECT_NEAR(G::book_desc->rect.height, 240.35f * 1.6875f, 1e-3);
  EXPECT_NEAR(G::book_desc_title->rect.width, 201.6f * 1.6875f, 1e-3);
}

// Only the screen height varies. From 1920 to 2160 the screen gains 240 pixels but the top moves
// down just 189.80, so the book's top ends up 50.20 further from the bottom edge. On the square
// screen it starts 31.60 above the visible area.
TEST_F(BookLayout, TheBookRisesOnScreensTallerThanSquare) {
  const struct {
    int w, h;
    float top;
  } cases[] = {{1080, 1080, -31.60f}, {1080, 1920, 632.68f}, {1080, 2160, 822.48f}};
  for (const auto& c : cases) {
    Screen(c.w, c.h);
    G::StartBook();
    EXPECT_NEAR(G::book_back->rect.top, c.top, TWO_DECIMALS) << c.w << "x" << c.h;
  }
}

TEST_F(BookLayout, APageShowsItsNumberFiguresAndTheCompletionAtOnce) {
  Screen(1080, 1920);
  Data::game_turn = 2;
  // Three forms of the first line, one of the second and one rare make 5 out of 8 + 8 + 4 = 20,
  // hence 25 percent.
  Data::level_enabled = {{{1, 1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}}};
  Data::rare_enabled = {1, 0, 0, 0};
  Open(0, 1, 7);
  // No frame runs between opening the page and these checks, so the counters must hold their final
  // values straight away instead of counting up to them.
  EXPECT_EQ(G::book_turn_num->current, 3);  // the third play-through
  EXPECT_EQ(G::book_comp_num->current, 25);  // five forms of twenty
  EXPECT_EQ(G::book_num_level->current, 8);
  EXPECT_EQ(G::book_num_h->current, Data::LEVEL_H[1][7]);
  EXPECT_EQ(G::book_num_w->current, Data::LEVEL_W[1][7]);
  EXPECT_EQ(G::book_num_w->DIGIT_COUNT, 4);
  for (const auto* n : {&G::book_turn_num, &G::book_comp_num, &G::book_num_level, &G::book_num_h, &G::book_num_w})
    EXPECT_TRUE((*n)->white);

  G::ChangeBookPage(1, 0, 3);  // the rare table, whatever the line
  EXPECT_EQ(G::book_num_level->current, 4);
  EXPECT_EQ(G::book_num_w->current, Data::LEVEL_W_RARE[3]);

  Data::level_enabled = {{{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}}};
  Data::rare_enabled = {1, 1, 1, 1};
  // Only the page changes and the book is not reopened, so the completion has to be worked out
  // again on each page change: 20 of 20 is 100.
  G::ChangeBookPage(0, 0, 0);
  EXPECT_EQ(G::book_comp_num->current, 100);
  EXPECT_EQ(G::book_num_level->current, 1);
}

TEST_F(BookLayout, APageOutsideTheTablesPutsThePictureInTheCornerAndReadsNoTable) {
  Screen(1080, 1920);
  Open(0, 0, 2);
  const engine::Rect figures = G::book_num_h->rect[0];
  for (auto [rare, line, page] : {std::array{0, 0, 8}, std::array{0, 2, 1}, std::array{1, 0, 4}, std::array{0, 0, -1}}) {
    G::ChangeBookPage(rare, line, page);
    EXPECT_FLOAT_EQ(G::book_pucco->rect.left, 0) << rare << line << page;
    EXPECT_FLOAT_EQ(G::book_pucco->rect.top, 0);
    ExpectRect("book_num_h", G::book_num_h->rect[0], {figures.left, figures.top, figures.width, figures.height});
  }
}
