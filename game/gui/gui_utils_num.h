#pragma once
// A right-aligned number of digit pictures that counts one step per draw toward
// its target, optionally followed by a slash and a maximum ("40/120").
// Every cell is placed at construction; drawing allocates nothing.
#include <array>

#include "engine/core/math.h"
#include "game/gui/gui_utils.h"

namespace game {

class GuiUtilsNum {
 public:
  static constexpr int MAX_DIGITS = 4;  // the places a number can show

  int MAX = 0;
  int DIGIT_COUNT = 0;
  // Cell i shows the place 10^(DIGIT_COUNT - 1 - i).
  std::array<engine::Rect, MAX_DIGITS> rect{};
  int current = 0;
  int next_number = 0;
  bool max_enable = false;
  engine::Rect slash_rect;
  std::array<engine::Rect, MAX_DIGITS> max_rect{};
  bool white = false;

  // `digit` cells of `width` x `height` from `left`; more than four keep only the last four cells.
  GuiUtilsNum(int digit, float left, float top, float width, float height, int max);
  // The same, then a slash `slash_width` wide and the maximum's cells.
  GuiUtilsNum(int digit, float left, float top, float width, float height, int max, float slash_width);

  void WhiteEnable() { white = true; }
  // Without `fix` the shown value always moves: it first steps down by one, then counts to `next`.
  void SetNumber(int next, bool fix);
  // Draws unless `calc_only`, and counts one step either way.
  void Draw(bool calc_only);
  // Picture of the place `digit` (1 = units) of `number`; empty for a leading place.
  const GuiTexture& GetNumberTexture(int number, int digit) const;
  static void DoDraw(const engine::Rect& r, const GuiTexture& texture);
  // The rectangle around every cell, the slash and the maximum included.
  engine::Rect Bounds() const;
};

}  // namespace game
