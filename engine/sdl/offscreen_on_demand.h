#pragma once
// The offscreen renderer of headless screenshots, opened by the first frame it draws: a
// headless run that takes no screenshot never holds a surface of the screen's size.
#include <memory>

#include "engine/sdl/sdl_renderer.h"

namespace engine {

class OffscreenOnDemand final : public Renderer {
 public:
  OffscreenOnDemand(int screen_w, int screen_h) : width_(screen_w), height_(screen_h) {}

  void BeginFrame(int screen_width, int screen_height, Color clear) override;
  void DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle, bool flip_x,
                  bool flip_y, Color color) override;
  void DrawGui(const Texture& tex, Rect r, Color color) override;
  bool Capture(const std::string& png_path, std::string& error) override;
  void Present() override;
  // It makes pixels as soon as a frame asks it to (when SDL cannot, the capture says so).
  bool draws_pixels() const override { return true; }
  bool opened() const { return opened_; }

 private:
  int width_, height_;
  bool opened_ = false;
  std::unique_ptr<SdlRenderer> renderer_;  // null until the first frame, and when SDL failed
};

}  // namespace engine
