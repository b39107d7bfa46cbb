#include "engine/sdl/offscreen_on_demand.h"

#include "engine/core/log.h"

namespace engine {

void OffscreenOnDemand::BeginFrame(int screen_width, int screen_height, Color clear) {
  if (!opened_) {
    opened_ = true;
    // Told once, here; a capture that finds no surface says so too.
    if (std::string error; !(renderer_ = SdlRenderer::OpenOffscreen(width_, height_, error))) Log::Write("render: " + error);
  }
  if (renderer_) renderer_->BeginFrame(screen_width, screen_height, clear);
}

void OffscreenOnDemand::DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                                   bool flip_x, bool flip_y, Color color) {
  if (renderer_) renderer_->DrawSprite(tex, cx, cy, w, h, angle, flip_x, flip_y, color);
}

void OffscreenOnDemand::DrawGui(const Texture& tex, Rect r, Color color) {
  if (renderer_) renderer_->DrawGui(tex, r, color);
}

bool OffscreenOnDemand::Capture(const std::string& png_path, std::string& error) {
  if (!renderer_) return Fail(error, "no offscreen surface to draw on");
  return renderer_->Capture(png_path, error);
}

void OffscreenOnDemand::Present() {
  if (renderer_) renderer_->Present();
}

}  // namespace engine
