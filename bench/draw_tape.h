#pragma once
// The draws of one game frame, taped as the game made them, and the same picture made
// again with SDL alone, as fast as SDL makes it: the baseline of the drawing benchmarks.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace bench {

// One draw in screen pixels, origin top-left, as the renderer was asked for it.
struct DrawCall {
  std::string file;
  engine::Rect dst;
  float angle = 0;
  bool flip_x = false, flip_y = false;
  engine::Color color;
};

// Passes every call on to `inner`, and keeps the draws of the frames it is taping.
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
  bool Capture(const std::string& png_path) override { return inner_.Capture(png_path); }
  void Present() override;
  bool draws_pixels() const override { return inner_.draws_pixels(); }

 private:
  engine::Renderer& inner_;
  bool taping_ = false, recording_ = false;
  std::vector<DrawCall> tape_;
};

// A taped frame drawn by SDL alone: every picture decoded once, opaque ones drawn without
// blending, no clear when an opaque picture covers the screen first.
class BareFrame {
 public:
  // Draws into `target` (a texture of the screen's size) when given, else straight into the
  // renderer's output; `window_area` is where Present shows the target in the window.
  BareFrame(SDL_Renderer* renderer, SDL_Texture* target, int screen_w, int screen_h,
            const std::vector<DrawCall>& tape, SDL_Rect window_area = {});
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  // One frame: the draws, then the window's copy and its presentation.
  void Draw();
  // Bytes of the decoded pictures it holds.
  size_t decoded_bytes() const { return decoded_bytes_; }

 private:
  struct Op {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    Uint8 r, g, b, a;
  };
  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  SDL_Rect window_area_;
  bool clear_ = true;
  std::map<std::string, SDL_Texture*> textures_;
  std::vector<Op> ops_;
  size_t decoded_bytes_ = 0;
};

// Whether every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* pixels);

}  // namespace bench
