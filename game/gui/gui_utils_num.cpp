#include "game/gui/gui_utils_num.h"

#include <algorithm>

#include "engine/render/gui.h"
#include "game/assets/textures.h"

namespace game {

namespace {

const GuiTexture NO_TEXTURE;

// Smallest value that has a picture in each place, by place (1 = units).
constexpr std::array<int, GuiUtilsNum::MAX_DIGITS + 1> PLACE_START = {0, 0, 10, 100, 1000};
constexpr std::array<int, GuiUtilsNum::MAX_DIGITS + 1> PLACE_VALUE = {0, 1, 10, 100, 1000};

}  // namespace

GuiUtilsNum::GuiUtilsNum(int digit, float left, float top, float width, float height, int max)
    : MAX(max), DIGIT_COUNT(std::clamp(digit, 0, MAX_DIGITS)) {
  // Places above the thousands never show, so extra cells are dropped from the left.
  const float first = left + static_cast<float>(std::max(digit, 0) - DIGIT_COUNT) * width;
  for (int i = 0; i < DIGIT_COUNT; ++i) rect[i] = {first + static_cast<float>(i) * width, top, width, height};
}

GuiUtilsNum::GuiUtilsNum(int digit, float left, float top, float width, float height, int max, float slash_width)
    : GuiUtilsNum(digit, left, top, width, height, max) {
  slash_rect = {left + static_cast<float>(std::max(digit, 0)) * width, top, slash_width, height};
  const float after = slash_rect.left + slash_rect.width;
  for (int i = 0; i < DIGIT_COUNT; ++i) max_rect[i] = {after + static_cast<float>(i) * width, top, width, height};
  max_enable = true;
}

void GuiUtilsNum::SetNumber(int next, bool fix) {
  next_number = next;
  if (current > 0) current -= 1;
  if (fix) current = next;
}

const GuiTexture& GuiUtilsNum::GetNumberTexture(int number, int digit) const {
  if (digit < 1 || digit > MAX_DIGITS || number < PLACE_START[digit]) return NO_TEXTURE;
  const auto& set = white ? Textures::num_w : Textures::num;
  return set[(number / PLACE_VALUE[digit]) % 10];
}

void GuiUtilsNum::Draw(bool calc_only) {
  if (!calc_only) {
    for (int i = 0; i < DIGIT_COUNT; ++i) DoDraw(rect[i], GetNumberTexture(current, DIGIT_COUNT - i));
    if (max_enable) {
      DoDraw(slash_rect, Textures::slash);
      for (int i = 0; i < DIGIT_COUNT; ++i) DoDraw(max_rect[i], GetNumberTexture(MAX, DIGIT_COUNT - i));
    }
  }
  if (current < next_number) current += 1;
  else if (current > next_number) current -= 1;
}

void GuiUtilsNum::DoDraw(const engine::Rect& r, const GuiTexture& texture) {
  if (texture) engine::Gui::DrawTexture(r, texture.get());
}

engine::Rect GuiUtilsNum::Bounds() const {
  if (DIGIT_COUNT == 0) return max_enable ? slash_rect : engine::Rect{};
  const engine::Rect& first = rect[0];
  const engine::Rect& last = max_enable ? max_rect[DIGIT_COUNT - 1] : rect[DIGIT_COUNT - 1];
  return {first.left, first.top, last.left + last.width - first.left, first.height};
}

}  // namespace game
