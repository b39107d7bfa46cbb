#pragma once
// A picture in a fixed screen rectangle, drawn by a GUI pass, optionally
// blinking or shown pressed. The rectangle is also the tap area callers test.
// Rectangles are screen pixels, origin top-left, y downwards.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace game {

using GuiTexture = std::shared_ptr<engine::Texture>;

// True when the GUI point lies inside `r` (left and top edges included, right and bottom not).
inline bool Contains(const engine::Rect& r, engine::Vector2 p) {
  return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

// A pointer position (origin bottom-left) as a GUI point (origin top-left).
engine::Vector2 GuiPoint(engine::Vector2 pointer);

class GuiUtils {
 public:
  static constexpr int GUI_NONE = 0;
  static constexpr int GUI_BRINK = 1;
  static constexpr int GUI_CLICK = 2;

  int running = GUI_NONE;
  float count = 0;  // effect clock, one step per draw
  engine::Color change_color;
  // The blink's faintest opacity: 0 blinks from nothing; above it the blink keeps a mark in sight.
  float brink_floor = 0;
  engine::Rect running_rect;
  engine::Rect rect_ignore;
  engine::Rect rect;

  GuiUtils(float left, float top, float width, float height);

  void Start(int running);
  void End();
  // Draws `texture` stretched to `rect` with the running effect; a missing texture draws nothing.
  void Draw(const GuiTexture& texture);
  // Draws under `color`; a running effect's tint wins for that draw.
  void DrawWithColor(engine::Color color, const GuiTexture& texture);
  void Brink();
  void Click();
  // The tap test on a GUI point.
  bool Contains(engine::Vector2 p) const { return game::Contains(rect, p); }
};

}  // namespace game
