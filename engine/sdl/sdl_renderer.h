#pragma once
// Draws the frame with SDL2: into a desktop window, or into a surface in memory that
// needs no display (headless screenshots). Both modes share every drawing call. The frame is
// composed at the output's own size in device pixels, the screen's coordinates mapped onto it,
// from pictures prepared at the size they are shown (prepared_sizes.h). Where the output keeps its
// pixels from one frame to the next (SDL's software renderer), a frame composes again only the
// places whose pictures changed (dirty_region.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/screen.h"
#include "engine/render/renderer.h"
#include "engine/sdl/canvas_frame.h"
#include "engine/sdl/dirty_region.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/prepared_sizes.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/window_placement.h"

struct SDL_Window;
struct SDL_Texture;
struct SDL_FRect;
union SDL_Event;

namespace engine {

struct SdlRenderContext;

class SdlRenderer final : public Renderer {
 public:
  // What it draws into. Each mode has its slot of a texture's cache, as both may draw the same
  // images in one process.
  enum class Mode { Window, Offscreen };
  static constexpr size_t CacheSlot(Mode mode) { return static_cast<size_t>(mode); }

  // A window showing the screen scaled to fit the desktop, or where `remembered` (may be null)
  // puts it when that is on a display; null with `error` without a display. On a high-density
  // display it draws at the renderer's output size, in device pixels. `choice` picks SDL's
  // renderer (renderer_choice.h); the one taken is logged.
  static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int screen_w, int screen_h,
                                                 const WindowPlacement* remembered, RendererChoice choice,
                                                 std::string& error);
  // SDL's software renderer composing a frame of `output`'s size, of which only the changed places
  // are put on it (canvas_frame.h): the browser's canvas where its WebGL is software. Null with
  // `error` when SDL cannot make it.
  static std::unique_ptr<SdlRenderer> OpenCanvas(CanvasFrame::Output output, int screen_w, int screen_h,
                                                 std::string& error);
  // An RGBA surface of the screen size; null with `error` only when SDL cannot allocate it.
  static std::unique_ptr<SdlRenderer> OpenOffscreen(int screen_w, int screen_h, std::string& error);
  ~SdlRenderer() override;

  void BeginFrame(int screen_width, int screen_height, Color clear) override;
  void DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                  bool flip_x, bool flip_y, Color color) override;
  void DrawGui(const Texture& tex, Rect r, Color color) override;
  // The screenshot is of the screen's size, whatever the output's.
  bool Capture(const std::string& png_path, std::string& error) override;
  void Present() override;
  bool draws_pixels() const override { return true; }

  SDL_Window* window() const;  // null offscreen
  int screen_width() const { return width_; }
  // Frames put on the output whole, not only where they changed.
  uint64_t frames_composed_whole() const { return whole_; }
  // Pictures decoded, prepared or dropped so far.
  uint64_t pictures_made() const;
  // Every frame composed whole, as on an output that keeps no pixels (the benchmarks compare both).
  void ComposeWholeFrames(bool whole) { whole_only_ = whole; }
  int screen_height() const { return height_; }
  // Pixels the last present sent to the window system: the places that changed, or all of it.
  long long pixels_presented() const { return presented_; }

 private:
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
  };
  // One picture of the frame as it goes onto the output, in device pixels.
  struct Placed {
    SDL_Texture* texture = nullptr;
    PixelRect part;  // of the texture; none (0 wide): all of it
    float x = 0, y = 0, w = 0, h = 0;
    double angle = 0;
    int flip = 0;  // only a picture drawn scaled from its original is mirrored as it is drawn
    unsigned char r = 255, g = 255, b = 255, a = 255;
    bool blend = true;
    bool exact = true;  // a prepared copy: the same pixels however the draw is clipped
    bool operator==(const Placed&) const = default;
  };

  SdlRenderer(std::shared_ptr<SdlRenderContext> ctx, Mode mode);
  bool Resize(int w, int h, std::string& error);
  // Where the screen lies on the output; a change of it makes every picture's prepared size new.
  void PlaceOnOutput();
  // One picture, `dst` in screen pixels.
  void Draw(const Texture& tex, const SDL_FRect& dst, double angle, int flip, Color color);
  // Puts the frame's pictures on the output: all of them, or where they changed since the last.
  void Compose();
  void Redraw(const SDL_Rect& where, bool hidden);
  void Put(const Placed& p);
  // The part of a picture drawn at `dst` (w x h whole device pixels) that a prepared copy holds:
  // all of it, but for a picture larger than the screen (the field's background on a phone),
  // whose copy holds only what the screen shows of it, as long as it stays where it is.
  PreparedSizes::Part ShownPart(const SDL_FRect& dst, int w, int h, double angle) const;
  // The frame needs no clear when its first picture hides the whole screen under opaque pixels
  // (the field's background does).
  bool Hides(const Placed& p) const;
  // Sends the window system only the places the frame changed where the window keeps its
  // pixels (the X server copies all it is sent): a frame composed whole, or the first after the
  // window was uncovered, goes whole.
  void PresentWindow();
  // Notes the window events after which the window system has lost what it showed.
  static int WatchWindow(void* renderer, SDL_Event* e);

  std::shared_ptr<SdlRenderContext> ctx_;
  Mode mode_;
  int width_ = 0, height_ = 0;  // the screen's
  int out_w_ = 0, out_h_ = 0;   // the output's, in device pixels
  Letterbox box_;               // the screen on the output
  PixelRect area_;  // the same in whole device pixels
  Color clear_{};
  std::vector<Placed> frame_, shown_;  // this frame's pictures, and those on the output
  bool retains_ = false;   // the output keeps its pixels between frames
  bool composed_ = false;  // this frame's pictures are on the output
  bool whole_only_ = false;
  // What the output shows besides its pictures: any change composes it all again.
  int shown_view_ = -1;
  uint64_t shown_made_ = 0;
  bool shown_hidden_ = false;
  Color shown_clear_{};
  DirtyRegion dirty_;
  uint64_t whole_ = 0;
  bool lost_ = true;  // the window shows nothing of ours: the next present sends all of it
  long long presented_ = 0;
};

}  // namespace engine
