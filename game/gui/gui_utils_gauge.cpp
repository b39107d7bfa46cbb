#include "game/gui/gui_utils_gauge.h"

#include <utility>

#include "engine/render/gui.h"

namespace game {

namespace {

constexpr float CAP_SHARE = 0.1f;   // the left end cap's part of the bar
constexpr float FILL_SHARE = 0.9f;  // the fill's part of the bar when full

}  // namespace

GuiUtilsGauge::GuiUtilsGauge(float left, float top, float width, float height, float per, float max)
    : rect{left, top, width, height},
      rect_gauge{left + width * CAP_SHARE, top, width * FILL_SHARE * per, height},
      rect_gauge_l{left, top, width * CAP_SHARE, height},
      GAUGE_MAX(max),
      current(per * max),
      next_gauge(per * max),
      LIMIT_WIDTH(width * FILL_SHARE),
      UPDOWN(width / max),
      WIDTH(width) {}

void GuiUtilsGauge::SetTextures(GuiTexture front, GuiTexture back, GuiTexture left_cap, GuiTexture fill,
                                GuiTexture full) {
  t_gauge_front = std::move(front);
  t_gauge_back = std::move(back);
  t_gauge_l = std::move(left_cap);
  t_gauge = std::move(fill);
  t_100_gauge = std::move(full);
}

void GuiUtilsGauge::GaugeInit() {
  current = 0;
  rect_gauge.width = 0;
}

void GuiUtilsGauge::SetNextValue(float next, bool fix) {
  if (fix) {
    // One step short: the next draw glides the rest of the way.
    if (next < current) rect_gauge.width -= (current - next - 1) * UPDOWN;
    else if (next > current) rect_gauge.width += (next - current - 1) * UPDOWN;
  }
  next_gauge = next;
  if (current > 0) current -= 1;
  if (fix) current = next;
  limit = LIMIT_WIDTH * (next / GAUGE_MAX);
}

void GuiUtilsGauge::Draw(bool calc_only) {
  if (current == GAUGE_MAX) {
    if (!calc_only) DoDraw(rect, t_100_gauge);
    return;
  }
  if (!calc_only) DoDraw(rect, t_gauge_back);
  if (rect_gauge.width < limit) IncGauge();
  else if (rect_gauge.width > limit) DecGauge();
  if (current < next_gauge) current += 1;
  else if (current > next_gauge) current -= 1;
  if (calc_only) return;
  if (current > 0) DoDraw(rect_gauge_l, t_gauge_l);
  DoDraw(rect_gauge, t_gauge);
  DoDraw(rect, t_gauge_front);
}

void GuiUtilsGauge::IncGauge() {
  rect_gauge.width = limit > rect_gauge.width + UPDOWN ? rect_gauge.width + UPDOWN : limit;
}

void GuiUtilsGauge::DecGauge() {
  rect_gauge.width = limit < rect_gauge.width - UPDOWN ? rect_gauge.width - UPDOWN : limit;
}

void GuiUtilsGauge::DoDraw(const engine::Rect& r, const GuiTexture& texture) {
  if (texture) engine::Gui::DrawTexture(r, texture.get());
}

}  // namespace game
