#pragma once
// What a drawing backend does for one frame. Coordinates are screen pixels, origin top-left.
#include <string>

#include "engine/core/fail.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(int screen_width, int screen_height, Color clear) = 0;
  // A sprite quad centred at (cx, cy), w x h pixels, turned by `angle` degrees clockwise on screen.
  virtual void DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                          bool flip_x, bool flip_y, Color color) = 0;
  virtual void DrawGui(const Texture& tex, Rect r, Color color) = 0;
  // Writes what has been drawn this frame to a PNG; false with `error` when it could not.
  virtual bool Capture(const std::string& png_path, std::string& error) = 0;
  virtual void Present() = 0;
  // True when the backend really makes pixels (a capture needs one).
  virtual bool draws_pixels() const = 0;
};

// Draws nothing and costs nothing: headless runs.
class NullRenderer final : public Renderer {
 public:
  void BeginFrame(int, int, Color) override {}
  void DrawSprite(const Texture&, float, float, float, float, float, bool, bool, Color) override {}
  void DrawGui(const Texture&, Rect, Color) override {}
  bool Capture(const std::string&, std::string& error) override { return Fail(error, "nothing is drawn"); }
  void Present() override {}
  bool draws_pixels() const override { return false; }
};

}  // namespace engine
