#pragma once
// A picture that fades in, stays, fades out and hides itself after a given
// number of seconds of being drawn. The opacity steps once per draw.
#include "engine/core/math.h"
#include "game/gui/gui_utils.h"

namespace game {

class GuiUtilsDialog {
 public:
  engine::Rect rect;
  float time = 0;  // seconds shown so far
  bool show = false;
  float time_limit = 0;
  float alpha = 0.1f;

  GuiUtilsDialog(float left, float top, float width, float height);

  void ShowDialog(float t_limit);
  // Draws while shown and adds `deltaTime` seconds; at the time limit the dialog hides.
  void Draw(const GuiTexture& texture, float deltaTime);
  // One opacity step and the picture; a missing picture changes nothing.
  void DoDraw(const engine::Rect& r, const GuiTexture& texture);
};

}  // namespace game
