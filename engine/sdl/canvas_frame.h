#pragma once
// The frame of an output that keeps what it was shown and takes new pixels a rectangle at a
// time, as a browser's 2D canvas does. SDL's software renderer composes the frame in its own
// surface, made at the output's first size, which the output reads in place; after the output
// takes another size, in a texture of that size whose changed places are read back. Only the
// places that changed are put on the output. The pictures are textures of the same renderer, so
// a new output size keeps them.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/dirty_region.h"

namespace engine {

struct SdlRenderContext;

class CanvasFrame {
 public:
  struct Output {
    // The output's size in pixels now.
    SDL_Point (*size)();
    // Puts `places` of `rgba` (the whole frame, w x h, RGBA bytes, `w * 4` a row) on the output.
    void (*put)(const unsigned char* rgba, int w, int h, const SDL_Rect* places, int count);
  };

  explicit CanvasFrame(Output output) : output_(output) {}

  // Gives `ctx` a software renderer drawing into a frame for `output`; false with `error`.
  static bool Open(SdlRenderContext& ctx, Output output, std::string& error);

  // Makes the frame the output's size (a new texture when that changed, all of it to be put)
  // and the renderer's target; the size, or 0 x 0 (logged) when SDL cannot make it.
  SDL_Point Fit(SDL_Renderer* renderer);
  // Puts the places of `dirty` on the output, or the whole frame when `dirty` is all of it.
  void Put(SDL_Renderer* renderer, const DirtyRegion& dirty);

 private:
  Output output_;
  SDL_Surface* own_ = nullptr;  // the renderer's own surface (the context's): the frame while of the output's size
  // Its pixels, left as the heap gives them: the first frame composes every one (a zeroed frame
  // of a phone's size cost a slow phone's start 45 ms).
  std::unique_ptr<unsigned char[]> own_pixels_;
  SDL_Texture* frame_ = nullptr;  // else this, the renderer's: it dies with it
  int w_ = 0, h_ = 0;
  bool fresh_ = false;  // made since the last put: the output shows none of it yet
  std::vector<unsigned char> pixels_;  // what the output was last given, read back from the frame
};

}  // namespace engine
