#pragma once
// The collection book: a page for each form the player has reached, in one book per
// creature line and a book of the rare forms. The main controller makes it from the
// template "prefab/Book" when the status icon is tapped; it destroys itself on closing.
// While it is open the field is dimmed and the main controller takes no input.
//
// Template: a `FixUI` beside it, and the consent button child "optout" (a picture and
// a 2D collider on layer 0) linked as `optout`.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class FixUI;
class GameMain;

class Book : public engine::Component {
 public:
  // Where the change button leads (InvalidBookChg).
  static constexpr int BOOK_TO_1 = 0;
  static constexpr int BOOK_TO_2 = 1;
  static constexpr int BOOK_TO_RARE = 2;
  static constexpr int BOOK_TO_NONE = 100;

  static constexpr const char* BookPath = "prefab/Book";

  bool running = false;
  GameMain* game_main = nullptr;
  int page = 0;  // level 0-7 in a normal book, rare form 0-3 in the rare book
  bool first_to_click = true;
  // The page each book reopens at: line-0 book, line-1 book, rare book.
  std::array<int, 3> page_prev = {0, 1, 0};
  int book_type = 0;  // creature line of the normal book
  int rare_type = 0;  // 1 while the rare book is shown, whatever book_type holds
  engine::GameObject* optout = nullptr;  // template link
  FixUI* fix_ui = nullptr;

  // Opens at the player's current form.
  void Open(GameMain* gm);
  void Close();
  // The book the change button leads to; with `page_chg` it also turns to that book.
  int InvalidBookChg(bool page_chg);
  // The next button of a normal book leads to a reached form.
  bool IsvalidNextDraw() const;
  // Every form of both lines has been reached.
  bool IsValidRareBook() const;
  void OnNormalGUI();
  void OnRareGUI();

  void OnFrame() override;
  void OnGuiPass() override;

  // The template "prefab/Book"; its settings come from the template's data file.
  static void RegisterTemplate();

 private:
  void Released(engine::Vector2 p);
  void Pressed(engine::Vector2 p) const;
  bool TurnPrev();
  bool TurnNext();
  void TouchOptout() const;
  // The pictures, then the widgets, of the page shown.
  void ShowPage() const;
  engine::Color found_light_{1, 1, 1, 1};  // the field's light when the book opened
};

}  // namespace game
