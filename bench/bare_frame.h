#pragma once
// A frame drawn by SDL alone, from a tape of the game's draws: every picture decoded once
// into the frame's own format, opaque ones drawn without blending, one shown at its own size
// copied, no clear when an opaque picture covers the screen first. The baseline of the drawing and start-up figures;
// it uses nothing of the game, so the bare start-up program can link it with SDL alone.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// One draw in screen pixels, origin top-left, as the game's renderer was asked for it.
struct DrawCall {
  std::string file;
  float x = 0, y = 0, w = 0, h = 0;
  float angle = 0;
  bool flip_x = false, flip_y = false;
  float r = 1, g = 1, b = 1, a = 1;
};

// A tape as text, one draw a line; false when it cannot be written or read.
bool WriteTape(const std::string& path, const std::vector<DrawCall>& tape);
bool ReadTape(const std::string& path, std::vector<DrawCall>& tape);

// Whether every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* pixels);

class BareFrame {
 public:
  // Draws into `target` (a texture of the screen's size) when given, else straight into the
  // renderer's output, whose pixels are in `frame_format`; `window_area` is where the target is
  // shown in the window.
  BareFrame(SDL_Renderer* renderer, SDL_Texture* target, Uint32 frame_format, int screen_w, int screen_h,
            const std::vector<DrawCall>& tape, SDL_Rect window_area = {});
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  // One frame: the draws, then the window's copy and its presentation.
  void Draw();
  // Empty, or why a picture could not be decoded.
  const std::string& error() const { return error_; }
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
  std::string error_;
};

}  // namespace bench
