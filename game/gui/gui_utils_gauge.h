#pragma once
// A horizontal bar: background, a left end cap, a fill that glides toward its
// target width one step per draw, a frame on top, and a picture of the full bar.
// The gauge holds its own pictures; drawing allocates nothing.
#include "engine/core/math.h"
#include "game/gui/gui_utils.h"

namespace game {

class GuiUtilsGauge {
 public:
  engine::Rect rect;          // the whole bar
  engine::Rect rect_gauge;    // the fill; its width moves
  engine::Rect rect_gauge_l;  // the left end cap, the bar's first tenth
  GuiTexture t_gauge, t_gauge_l, t_gauge_back, t_gauge_front, t_100_gauge;
  float GAUGE_MAX = 0;
  float current = 0;
  float next_gauge = 0;
  int count = 0;
  float LIMIT_WIDTH = 0;  // fill width of a full bar
  float UPDOWN = 0;       // fill width step per draw
  float limit = 0;        // fill width being glided to
  float WIDTH = 0;

  // A bar filled to `per` of `max` (max > 0).
  GuiUtilsGauge(float left, float top, float width, float height, float per, float max);

  void SetTextures(GuiTexture front, GuiTexture back, GuiTexture left_cap, GuiTexture fill, GuiTexture full);
  void GaugeInit();
  // With `fix` the fill jumps to one step short of `next` and the next draw finishes it.
  void SetNextValue(float next, bool fix);
  // Draws unless `calc_only` and animates one step; a full bar only shows its full picture.
  void Draw(bool calc_only);
  void IncGauge();
  void DecGauge();
  static void DoDraw(const engine::Rect& r, const GuiTexture& texture);
};

}  // namespace game
