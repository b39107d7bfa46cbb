#include "game/gui/gui_utils_dialog.h"

#include "engine/render/gui.h"

namespace game {

namespace {

constexpr float START_ALPHA = 0.1f;
constexpr float FADE_IN_STEP = 0.05f;   // per draw
constexpr float FADE_OUT_STEP = 0.02f;  // per draw
constexpr float FADE_IN_END = 0.2f;     // share of the time limit
constexpr float FADE_OUT_START = 0.7f;

}  // namespace

GuiUtilsDialog::GuiUtilsDialog(float left, float top, float width, float height)
    : rect{left, top, width, height} {}

void GuiUtilsDialog::ShowDialog(float t_limit) {
  time = 0;
  time_limit = t_limit;
  show = true;
  alpha = START_ALPHA;
}

void GuiUtilsDialog::Draw(const GuiTexture& texture, float deltaTime) {
  if (!show) return;
  const engine::Color saved = engine::Gui::color;
  DoDraw(rect, texture);
  engine::Gui::color = saved;
  time += deltaTime;
  if (time_limit <= time) {
    show = false;
    time = 0;
    time_limit = 0;
    alpha = START_ALPHA;
  }
}

void GuiUtilsDialog::DoDraw(const engine::Rect& r, const GuiTexture& texture) {
  if (!texture) return;
  if (time < time_limit * FADE_IN_END) alpha += FADE_IN_STEP;
  else if (time > time_limit * FADE_OUT_START) alpha -= FADE_OUT_STEP;
  else alpha = 1;
  // The fade-in overshoots 1 and the fade-out goes below 0: the renderer clamps the tint.
  engine::Gui::color = {1, 1, 1, alpha};
  engine::Gui::DrawTexture(r, texture.get());
}

}  // namespace game
