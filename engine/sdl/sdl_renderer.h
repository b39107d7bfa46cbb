#pragma once
// Draws the frame with SDL2: into a desktop window, or into a surface in memory that
// needs no display (headless screenshots). Both modes share every drawing call. The frame is
// composed at the output's own size in device pixels, the screen's coordinates mapped onto it,
// from pictures prepared at the size they are shown (prepared_sizes.h).
#include <memory>
#include <string>

#include "engine/device/screen.h"
#include "engine/render/renderer.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/window_placement.h"

struct SDL_Window;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

struct SdlRenderContext;

class SdlRenderer final : public Renderer {
 public:
  // Texture cache slots: one per mode, as both may draw the same images in one process.
  static constexpr int WINDOW_KIND = 0, OFFSCREEN_KIND = 1;

  // A window showing the screen scaled to fit the desktop, or where `remembered` puts it when
  // that is on a display; null (logged) without a display. On a high-density display it
  // draws at the renderer's output size, in device pixels. `choice` picks SDL's renderer
  // (renderer_choice.h); the one taken is logged.
  static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title,
                                                 int screen_w = Screen::width,
                                                 int screen_h = Screen::height,
                                                 const WindowPlacement* remembered = nullptr,
                                                 RendererChoice choice = RendererChoice::Cheapest);
  // An RGBA surface of the screen size; null (logged) only when SDL cannot allocate it.
  static std::unique_ptr<SdlRenderer> OpenOffscreen(int screen_w = Screen::width,
                                                    int screen_h = Screen::height);
  ~SdlRenderer() override;

  void BeginFrame(int screen_width, int screen_height, Color clear) override;
  void DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                  bool flip_x, bool flip_y, Color color) override;
  void DrawGui(const Texture& tex, Rect r, Color color) override;
  // The screenshot is of the screen's size, whatever the output's.
  bool Capture(const std::string& png_path) override;
  void Present() override;
  bool draws_pixels() const override { return true; }

  SDL_Window* window() const;  // null offscreen
  int screen_width() const { return width_; }
  int screen_height() const { return height_; }

 private:
  SdlRenderer(std::shared_ptr<SdlRenderContext> ctx, int kind) : ctx_(std::move(ctx)), kind_(kind) {}
  bool Resize(int w, int h);
  // Where the screen lies on the output; a change of it makes every picture's prepared size new.
  void PlaceOnOutput();
  // One picture, `dst` in screen pixels.
  void Draw(const Texture& tex, const SDL_FRect& dst, double angle, int flip, Color color);
  // The frame's clear waits for its first draw, and is left out when that draw hides the
  // whole frame under opaque pixels (the field's background does).
  void ClearUnlessHidden(bool hides, const SDL_FRect* dst);
  bool Covers(const SDL_FRect& dst) const;

  std::shared_ptr<SdlRenderContext> ctx_;
  int kind_;
  int width_ = 0, height_ = 0;  // the screen's
  int out_w_ = 0, out_h_ = 0;   // the output's, in device pixels
  Letterbox box_;               // the screen on the output
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  } area_;  // the same in whole device pixels
  bool clear_pending_ = false;
  Color clear_{};
};

}  // namespace engine
