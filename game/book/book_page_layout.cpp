// The collection book's layouts: the panel, buttons and labels that stay while the
// book is open, and the widgets of the page shown. Every page widget is placed
// against the panel, so the page follows the book wherever the screen puts it.
#include <array>

#include "engine/resources/resources.h"
#include "game/gui/gui_resources.h"
#include "game/gui/layout_steps.h"
#include "game/state/data.h"

namespace game {

namespace {

// The current mark blinks from half strength, never fading out of sight.
constexpr float CURRENT_FLOOR = 0.5f;

using G = GuiResources;
using layout::Of;
using layout::Place;
using layout::R;

// The book rises this many pixels for each unit by which the screen is taller than square.
constexpr float TALL_RISE = 100;
constexpr float PICTURE_SHRINK = 0.9f;
constexpr int FORM_PERCENT = 5;  // twenty forms make the whole collection

// Where a form's picture hangs from the book's right edge: its design size a x b, then
// kx picture widths and px pads to the left of the edge, and ky pads below the book's top.
// Each form has its own proportions, so each page has its own row.
struct PicturePlace {
  float a, b, kx, px, ky;
};
constexpr std::array<PicturePlace, Data::LEVEL_MAX> PICTURES_LINE_0 = {{
    {162.9f, 251.2f, -1, 3, 2.5f},
    {181.8f, 289.6f, -1.15f, 0, 2},
    {231.2f, 294.1f, -1, 0, 2},
    {265.6f, 358.4f, -0.95f, 0, -1.5f},
    {371.7f, 306, -0.7f, 0, 2},
    {358.5f, 358.5f, -0.7f, 0, -2.5f},
    {380.8f, 395.5f, -0.65f, 0, -4},
    {362.4f, 356, -0.68f, 0, -3},
}};
constexpr std::array<PicturePlace, Data::LEVEL_MAX> PICTURES_LINE_1 = {{
    {181, 282.6f, -1, 3, 2.5f},
    {181.8f, 289.6f, -1.15f, 0, 2},
    {240, 304, -1, 0, 1},
    {315, 342, -0.8f, 0, -2},
    {304, 360, -0.8f, 0, -3},
    {285, 390, -0.9f, 0, -4},
    {266, 406, -0.9f, 0, -3},
    {304, 176, -0.8f, 0, 5},
}};
constexpr std::array<PicturePlace, Data::RARE_MAX> PICTURES_RARE = {{
    {266.4f, 255.6f, -1, 0, 2},
    {172.8f, 313.2f, -1.2f, 0, 2},
    {180, 264, -1.2f, 0, 3},
    {172.8f, 313.2f, -1.2f, 0, 1},
}};

// The page's row of the tables; null for a page or line the book never shows.
const PicturePlace* PictureFor(int rare, int pucco_type, int page) {
  if (rare != 0) return page >= 0 && page < Data::RARE_MAX ? &PICTURES_RARE[page] : nullptr;
  if (page < 0 || page >= Data::LEVEL_MAX) return nullptr;
  if (pucco_type == 0) return &PICTURES_LINE_0[page];
  if (pucco_type == 1) return &PICTURES_LINE_1[page];
  return nullptr;
}

// A white number of `digits` cells of the scratch size that shows `value` at once.
void PlaceNumber(G::Slot<GuiUtilsNum>& slot, int digits, float left, float top, int max, int value) {
  slot.emplace(digits, left, top, G::size.w, G::size.h, max);
  slot->WhiteEnable();
  slot->SetNumber(value, true);
}

// The first digit cell of a laid-out number.
engine::Rect CellOf(const G::Slot<GuiUtilsNum>& slot) { return slot ? slot->rect[0] : engine::Rect{}; }

int CompletePercent() {
  int reached = 0;
  for (const auto& line : Data::level_enabled)
    for (int e : line) reached += e == Data::YES ? 1 : 0;
  for (int e : Data::rare_enabled) reached += e == Data::YES ? 1 : 0;
  return reached * FORM_PERCENT;
}

float TallRise() {
  const float aspect = G::scr_h / G::scr_w;
  return aspect > 1 ? (aspect - 1) * TALL_RISE : 0;
}

// The button row: back, previous, next and change, touching each other from the left.
void PlaceButtons(const engine::Rect& book) {
  Size s = R(108.9f, 74.7f);
  const float top = book.top + book.height - 1.4f * s.h;
  Place(G::book_b_back, book.left + 0.05f * book.width, top);
  const engine::Rect back = G::book_b_back->rect;
  R(84.6f, 74.7f);
  Place(G::book_b_prev, back.left + back.width, top);
  const engine::Rect prev = G::book_b_prev->rect;
  Place(G::book_b_next, prev.left + prev.width, top);
  const engine::Rect next = G::book_b_next->rect;
  R(135, 74.7f);
  Place(G::book_b_type, next.left + next.width, top);
}

// The English texts are longer, so their description and title boxes are wider.
void PlaceDescription(const engine::Rect& book) {
  const bool en = Data::prefix == "_en";
  Size s = en ? R(417.05f, 240.35f) : R(395.1f, 227.7f);
  Place(G::book_desc, book.left + 0.5f * book.width - 0.5f * s.w, book.top + 0.5f * book.height - 2 * G::pad);
  const engine::Rect desc = G::book_desc->rect;
  s = en ? R(201.6f, 31.5f) : R(125.1f, 31.5f);
  Place(G::book_desc_title, desc.left, desc.top - s.h);
}

void PlacePicture(int rare, int pucco_type, int page, const engine::Rect& book) {
  float left = 0, top = 0;
  if (const PicturePlace* p = PictureFor(rare, pucco_type, page)) {
    const Size s = R(p->a, p->b);
    left = book.left + book.width + p->kx * s.w - p->px * G::pad;
    top = book.top + p->ky * G::pad;
  }
  G::size.w *= PICTURE_SHRINK;
  G::size.h *= PICTURE_SHRINK;
  Place(G::book_pucco, left, top);
}

// The left column from the page number down: class badges, height and weight with the
// placeholder marks of a locked rare form, then the current and final marks.
void PlaceFigures(int rare, int pucco_type, int page, const engine::Rect& book) {
  const float L = book.left, WB = book.width;
  Size s = R(105.3f, 22.5f);
  // The first current mark only anchors the page number; it is replaced below.
  Place(G::book_current, L + 0.25f * WB - 0.5f * s.w, book.top + 2 * G::pad);
  G::book_current->Start(GuiUtils::GUI_BRINK);
  G::book_current->brink_floor = CURRENT_FLOOR;
  const engine::Rect anchor = G::book_current->rect;

  s = R(23.2f, 26.4f);
  PlaceNumber(G::book_num_level, 2, L + 0.4f * WB - s.w - G::pad, anchor.top + 1.55f * anchor.height, 10, page + 1);
  const engine::Rect level = CellOf(G::book_num_level);
  R(42, 42);
  Place(G::book_class_rare, L - 0.8f * G::pad, level.top - 0.9f * G::pad);

  s = R(23.2f, 26.4f);
  Place(G::book_class_1, L + 0.25f * WB - s.w, level.top + 1.33f * level.height);
  const engine::Rect badge = G::book_class_1->rect;
  Place(G::book_class_2, badge.left + 0.8f * badge.width, badge.top);
  s = R(22.1f, 36.4f);
  Place(G::book_class_none, badge.left + 0.5f * s.w, badge.top - 0.15f * s.h);

  const int height = rare != 0 ? Data::LEVEL_H_RARE[page] : Data::LEVEL_H[pucco_type][page];
  const int weight = rare != 0 ? Data::LEVEL_W_RARE[page] : Data::LEVEL_W[pucco_type][page];
  s = R(23.2f, 26.4f);
  PlaceNumber(G::book_num_h, 2, L + 0.24f * WB - s.w, badge.top + 1.4f * badge.height, 99, height);
  const engine::Rect h = CellOf(G::book_num_h);
  s = R(22.1f, 36.4f);
  Place(G::book_num_h_none, h.left + 0.5f * s.w, h.top - 0.15f * s.h);

  s = R(23.2f, 26.4f);
  PlaceNumber(G::book_num_w, 4, L + 0.25f * WB - s.w - G::pad, h.top + 1.3f * h.height, 99, weight);
  const engine::Rect w = CellOf(G::book_num_w);
  s = R(22.1f, 36.4f);
  Place(G::book_num_w_none, w.left + 0.5f * s.w, w.top - 0.15f * s.h);

  R(105.3f, 22.5f);
  Place(G::book_current, L + 2 * G::pad, w.top + w.height);
  G::book_current->Start(GuiUtils::GUI_BRINK);
  G::book_current->brink_floor = CURRENT_FLOOR;
  const engine::Rect current = G::book_current->rect;
  Place(G::book_final, L + 2 * G::pad, current.top + current.height);
}

}  // namespace

void GuiResources::StartBook() {
  Size s = R(457.2f, 636.3f);
  n_size = Size::GetRectByWidth(162, 52.2f);
  // The book stands on the banner band and rises on tall screens.
  Place(book_back, scr_wc - 0.5f * s.w, scr_h - ad - pad - s.h + n_size.h - TallRise());
  const engine::Rect book = book_back->rect;

  // The play-through label sticks out above the book's top edge.
  book_turn.emplace(book.left + pad, book.top - 0.9f * n_size.h, n_size.w, n_size.h);
  const engine::Rect turn = book_turn->rect;
  R(21.75f, 24.75f);
  PlaceNumber(book_turn_num, 3, turn.left + 0.15f * turn.width, turn.top + 0.26f * turn.height, 999,
              Data::game_turn + 1);

  PlaceButtons(book);
  PlaceDescription(book);
  // The tab naming the book overlaps its left edge.
  s = R(108, 93);
  Place(book_type, book.left - 0.68f * s.w, book.top);
  s = R(307.2f, 201.6f);
  Place(book_rare_cond, book.left + 0.5f * book.width - 0.5f * s.w, book.top + 0.5f * book.height - 0.5f * s.h);
}

void GuiResources::ChangeBookPage(int rare, int pucco_type, int page) {
  // Only the page shown keeps its pictures.
  engine::Resources::ReleaseUnreferenced();
  const engine::Rect book = Of(book_back);
  PlacePicture(rare, pucco_type, page, book);

  Size s = R(205.5f, 26.25f);
  Place(book_complete, book.left + 0.1f * s.w, book.top + 0.8f * s.h);
  const engine::Rect complete = book_complete->rect;
  R(18.85f, 19.8f);
  PlaceNumber(book_comp_num, 3, complete.left + 0.6f * complete.width, complete.top + 0.15f * complete.height, 100,
              CompletePercent());

  // A page the book never shows gets its picture at the corner and keeps the old figures:
  // the form tables have no row for it.
  if (PictureFor(rare, pucco_type, page)) PlaceFigures(rare, pucco_type, page, book);
}

}  // namespace game
