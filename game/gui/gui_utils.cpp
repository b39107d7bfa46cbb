#include "game/gui/gui_utils.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/render/gui.h"

namespace game {

namespace {

constexpr float BRINK_STEP = 0.008f;  // 125 draws to fade in, 125 shown
constexpr float CLICK_STEP = 0.01f;
constexpr float CLICK_GREY = 0.8f;
constexpr float CLICK_START_ALPHA = 0.3f;

// The blink's opacity over one cycle of two: fade in, hold, then gone at once.
float BrinkAlpha(float a) {
  if (a < 1) return a;
  if (a < 1.5f) return 1;
  return 3 - a;  // 1.5 down to 1: still fully opaque
}

}  // namespace

engine::Vector2 GuiPoint(engine::Vector2 pointer) {
  return {pointer.x, static_cast<float>(engine::Screen::height) - pointer.y};
}

GuiUtils::GuiUtils(float left, float top, float width, float height)
    : rect_ignore{0, 0, 0, 0}, rect{left, top, width, height} {}

void GuiUtils::Start(int effect) {
  running = effect;
  count = 0;
}

void GuiUtils::End() {
  running = GUI_NONE;
  count = 0;
}

void GuiUtils::Draw(const GuiTexture& texture) {
  if (!texture) return;
  const engine::Color saved = engine::Gui::color;
  if (running == GUI_CLICK) Click();
  else if (running == GUI_BRINK) Brink();
  engine::Gui::DrawTexture(rect, texture.get());
  engine::Gui::color = saved;
}

void GuiUtils::DrawWithColor(engine::Color color, const GuiTexture& texture) {
  const engine::Color saved = engine::Gui::color;
  engine::Gui::color = color;
  Draw(texture);
  engine::Gui::color = saved;
}

void GuiUtils::Brink() {
  change_color = {1, 1, 1, brink_floor + (1 - brink_floor) * BrinkAlpha(std::fmod(count, 2.0f))};
  engine::Gui::color = change_color;
  count += BRINK_STEP;
}

void GuiUtils::Click() {
  change_color = {CLICK_GREY, CLICK_GREY, CLICK_GREY, count + CLICK_START_ALPHA};
  engine::Gui::color = change_color;
  count += CLICK_STEP;
}

}  // namespace game
