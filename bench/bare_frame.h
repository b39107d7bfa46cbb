#pragma once
// A frame drawn by SDL alone, from a tape of the game's draws, at the limit of what SDL can do:
// every picture decoded once and prepared once at the size it is shown on the output (and
// mirrored once where it is drawn mirrored), in the frame's own format, so that a frame only
// copies (opaque pictures) and blends (the rest); no clear when an opaque picture covers the
// screen first. The baseline of the drawing and start-up figures; it uses nothing of the game,
// so the bare start-up program can link it with SDL alone.
#include <SDL.h>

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
// Frames taped one after the other, each ended by an empty line.
bool WriteFrames(const std::string& path, const std::vector<std::vector<DrawCall>>& frames);
bool ReadFrames(const std::string& path, std::vector<std::vector<DrawCall>>& frames);

// Whether every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* pixels);

// Where the screen lies on the output, in device pixels: scaled to fit, centred.
struct OutputPlace {
  float left = 0, top = 0, scale = 1;
  static OutputPlace Fit(int out_w, int out_h, int screen_w, int screen_h);
};

class BareFrame {
 public:
  // Draws straight into the renderer's output, whose pixels are in `frame_format`.
  BareFrame(SDL_Renderer* renderer, Uint32 frame_format, int screen_w, int screen_h, OutputPlace place,
            const std::vector<DrawCall>& tape)
      : BareFrame(renderer, frame_format, screen_w, screen_h, place, std::vector<std::vector<DrawCall>>{tape}) {}
  // The taped frames in turn; with `prepare_tints` every picture is prepared in the colour it is
  // drawn in too (a dimmed field), so that a frame still only copies and blends.
  BareFrame(SDL_Renderer* renderer, Uint32 frame_format, int screen_w, int screen_h, OutputPlace place,
            const std::vector<std::vector<DrawCall>>& frames, bool prepare_tints = false);
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  // One frame, the taped frame `n` modulo their number: the draws, then the presentation.
  void Draw(size_t n = 0);
  // Empty, or why a picture could not be decoded.
  const std::string& error() const { return error_; }
  size_t decoded_bytes() const { return decoded_bytes_; }

 private:
  struct Op {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
  };
  struct Frame {
    std::vector<Op> ops;
    bool clear = true;
  };
  SDL_Renderer* renderer_;
  SDL_Rect area_{};
  std::vector<SDL_Texture*> textures_;
  std::vector<Frame> frames_;
  size_t decoded_bytes_ = 0;
  std::string error_;
};

}  // namespace bench
