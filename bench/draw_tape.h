#pragma once
// Tapes the draws of one game frame, for SDL alone to draw the same picture (bare_frame.h).
#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "engine/render/renderer.h"

namespace bench {

// Passes every call on to `inner`, and keeps the draws of the frame it was asked to tape.
class TapingRenderer final : public engine::Renderer {
 public:
  explicit TapingRenderer(engine::Renderer& inner) : inner_(inner) {}
  // The next frame is taped from its first draw to its presentation.
  void TapeNextFrame() { taping_ = true; }
  const std::vector<DrawCall>& tape() const { return tape_; }

  void BeginFrame(int w, int h, engine::Color clear) override;
  void DrawSprite(const engine::Texture& tex, float cx, float cy, float w, float h, float angle, bool flip_x,
                  bool flip_y, engine::Color color) override;
  void DrawGui(const engine::Texture& tex, engine::Rect r, engine::Color color) override;
  bool Capture(const std::string& png_path, std::string& error) override { return inner_.Capture(png_path, error); }
  void Present() override;
  bool draws_pixels() const override { return inner_.draws_pixels(); }

 private:
  engine::Renderer& inner_;
  bool taping_ = false, recording_ = false;
  std::vector<DrawCall> tape_;
};

}  // namespace bench
