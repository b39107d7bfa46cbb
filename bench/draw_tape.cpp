/*
 * Forwards each draw to the wrapped renderer and, during a frame requested beforehand, also
 * appends it to a tape that outlives the frame.
 */
#include "bench/draw_tape.h"

namespace bench {

void TapingRenderer::BeginFrame(int w, int h, engine::Color clear) {
  // Latched here, so a request never tapes the tail of a frame already begun.
  recording_ = taping_;
  if (recording_) tape_.clear();
  inner_.BeginFrame(w, h, clear);
}

void TapingRenderer::DrawSprite(const engine::Texture& tex, float cx, float cy, float w, float h, float angle,
                                bool flip_x, bool flip_y, engine::Color color) {
  // The tape holds the top-left corner: cx 100 with w 40 is stored as 80.
  if (recording_)
    tape_.push_back({tex.file, cx - w / 2, cy - h / 2, w, h, angle, flip_x, flip_y, color.r, color.g, color.b, color.a});
  inner_.DrawSprite(tex, cx, cy, w, h, angle, flip_x, flip_y, color);
}

void TapingRenderer::DrawGui(const engine::Texture& tex, engine::Rect r, engine::Color color) {
  if (recording_)
    tape_.push_back({tex.file, r.left, r.top, r.width, r.height, 0, false, false, color.r, color.g, color.b, color.a});
  inner_.DrawGui(tex, r, color);
}

void TapingRenderer::Present() {
  if (recording_) taping_ = recording_ = false;
  inner_.Present();
}

}  // namespace bench
