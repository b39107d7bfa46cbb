// The book's GUI pass: the page of a normal book, or of the rare book with
// silhouettes and placeholder marks for the forms not found yet.
#include "engine/render/gui.h"
#include "game/assets/textures.h"
#include "game/book/book.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"

namespace game {

namespace {

using G = GuiResources;

constexpr engine::Color DIMMED = {1, 1, 1, 0.2f};      // a button that leads nowhere
constexpr engine::Color SILHOUETTE = {0, 0, 0, 0.3f};  // a rare form not found yet
constexpr int LAST_PAGE = Data::LEVEL_MAX - 1;
constexpr int LAST_RARE_PAGE = Data::RARE_MAX - 1;
constexpr int TOP_CLASS = 7;  // above it a form wears a second badge
// The current mark blinks from nothing; a steady half-strength copy under it keeps it in sight.
constexpr engine::Color CURRENT_FLOOR = {1, 1, 1, 0.5f};

void DrawCurrentMark() {
  if (!G::book_current || !Textures::book_current) return;
  const engine::Color kept = engine::Gui::color;
  engine::Gui::color = CURRENT_FLOOR;
  engine::Gui::DrawTexture(G::book_current->rect, Textures::book_current.get());
  engine::Gui::color = kept;
  G::book_current->Draw(Textures::book_current);
}

void Draw(G::Slot<GuiUtils>& slot, const TextureSlot& texture) {
  if (slot) slot->Draw(texture);
}

void DrawTinted(G::Slot<GuiUtils>& slot, engine::Color tint, const TextureSlot& texture) {
  if (slot) slot->DrawWithColor(tint, texture);
}

void Draw(G::Slot<GuiUtilsNum>& number) {
  if (number) number->Draw(false);
}

// The labels over the page, shared by both kinds of book.
void DrawLabels() {
  Draw(G::book_desc_title, Textures::book_desc_title);
  Draw(G::book_complete, Textures::book_complete);
  Draw(G::book_comp_num);
  Draw(G::book_turn, Textures::book_turn);
  Draw(G::book_turn_num);
  Draw(G::book_type, Textures::book_type);
}

}  // namespace

void Book::OnGuiPass() {
  if (!running) return;
  if (rare_type != 0) OnRareGUI();
  else OnNormalGUI();
}

void Book::OnNormalGUI() {
  Draw(G::book_back, Textures::book_back);
  Draw(G::book_pucco, Textures::book_pucco);
  Draw(G::book_desc, Textures::book_desc);
  Draw(G::book_b_back, Textures::back);
  if (InvalidBookChg(false) == BOOK_TO_NONE) DrawTinted(G::book_b_type, DIMMED, Textures::book_to);
  else Draw(G::book_b_type, Textures::book_to);
  Draw(G::book_num_level);
  if (Data::LEVEL_CLASS[book_type][page] > TOP_CLASS) Draw(G::book_class_1, Textures::book_class);
  Draw(G::book_class_2, Textures::book_class);
  Draw(G::book_num_h);
  Draw(G::book_num_w);
  if ((book_type == 1 && page > 1) || (book_type == 0 && page > 0)) Draw(G::book_b_prev, Textures::prev);
  if (IsvalidNextDraw()) Draw(G::book_b_next, Textures::next);
  else DrawTinted(G::book_b_next, DIMMED, Textures::next);
  // The player's level is marked on that page number in either line's book.
  if (Data::level == page) DrawCurrentMark();
  if (page == LAST_PAGE) Draw(G::book_final, Textures::book_final);
  DrawLabels();
}

void Book::OnRareGUI() {
  Draw(G::book_back, Textures::book_back);
  Draw(G::book_num_level);
  if (Data::rare_enabled[page] != 0) {
    Draw(G::book_pucco, Textures::book_pucco);
    if (Data::LEVEL_CLASS_RARE[page] > TOP_CLASS) Draw(G::book_class_1, Textures::book_class);
    Draw(G::book_class_2, Textures::book_class);
    Draw(G::book_num_h);
    Draw(G::book_num_w);
    if (page == Data::rare_level) DrawCurrentMark();
  } else {
    Draw(G::book_num_level);
    Draw(G::book_class_none, Textures::mark_none);
    Draw(G::book_num_h_none, Textures::mark_none);
    Draw(G::book_num_w_none, Textures::mark_none);
    DrawTinted(G::book_pucco, SILHOUETTE, Textures::book_pucco);
  }
  Draw(G::book_desc, Textures::book_desc);
  Draw(G::book_b_back, Textures::back);
  if (page > 0) Draw(G::book_b_prev, Textures::prev);
  if (page + 1 <= LAST_RARE_PAGE) Draw(G::book_b_next, Textures::next);
  Draw(G::book_b_type, Textures::book_to);
  DrawLabels();
  Draw(G::book_class_rare, Textures::book_class_rare);
}

}  // namespace game
