#pragma once
// Copies of one picture made at the sizes it is shown at, and mirrored where it is shown mirrored,
// so that a steady frame only copies and blends them. Owned by the picture's cache entry; the
// copies are textures of the renderer that made the original and die with it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PreparedSizes {
 public:
  // The part of a picture shown w x h that a copy holds, from the picture's top-left.
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Part&) const = default;
  };
  // A colour the copy's pixels are multiplied by, as a draw's tint would: white is none.
  struct Tint {
    Uint8 r = 255, g = 255, b = 255;
    bool operator==(const Tint&) const = default;
  };
  // What a draw asks for, in device pixels: the whole picture, or the part of it the output shows.
  struct Want {
    int w = 0, h = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Part part;
    Tint tint;
    bool operator==(const Want&) const = default;
  };

  // The copy of `original` for `want`, made now when it is new; null while the picture's size
  // changes from one frame to the next (an animation: it is drawn scaled from the original
  // until it settles). `frame` counts the renderer's frames; a new `view` (the window resized,
  // another screen size) drops every copy made for the old one. The frame being built never
  // loses a copy it drew: a frame that shows the picture at more sizes keeps one of each.
  // A `quick` copy takes the nearest pixels instead of filtering them (a slow start's first
  // frames); the first draw after them that is not quick makes it again, filtered, in place.
  SDL_Texture* For(SDL_Renderer* renderer, SDL_Texture* original, Want want, uint64_t frame, int view,
                   bool quick = false);
  // Whether a quick copy waits to be filtered: the original must stay until it is.
  bool AnyQuick() const;
  // Whether every tinted draw of the picture for STEADY_TINT frames up to `frame` was in `tint`
  // (not white): a dimmed field. Its copies may then hold the tint, which SDL's software renderer
  // otherwise applies pixel by pixel on its slowest path; a fade's steps are tinted as drawn.
  bool TintHeld(Tint tint, uint64_t frame);
  // The part of the copy for `want` where the part `content` of a `w` x `h` original may show:
  // scaled and mirrored as the copy is, a pixel wider on each side for the filter's reach.
  static SDL_Rect ContentOf(const SDL_Rect& content, int w, int h, Want want);
  // Whether the copy for `want` is there for `view`, so that For needs no original to answer.
  bool Holds(const Want& want, int view) const;
  // Frees the copies; only while their renderer lives.
  void Destroy();
  size_t bytes() const { return bytes_; }
  // Copies made and dropped so far: a copy made anew may sit where a dropped one was.
  uint64_t changes() const { return changes_; }

 private:
  // Copies kept beyond those the frame being built draws: the herd's two facings at two depths.
  static constexpr size_t MOST = 4;
  // A copy no frame asked for in a minute is let go: a dimmed field's, once the screen that dimmed
  // it has closed.
  static constexpr uint64_t UNUSED_FRAMES = 3600;
  // A quarter of a second: longer than the steps of the level-up's fades, shorter than its darks.
  static constexpr uint64_t STEADY_TINT = 15;
  struct Copy {
    Want want;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
    bool quick = false;
  };
  SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* original, Want want, bool quick);
  // Draws the original into `into` as `want` asks; false with the copy untouched.
  static bool Draw(SDL_Renderer* renderer, SDL_Texture* original, const Want& want, SDL_Texture* into, bool quick);
  void Drop(Copy& c);

  std::vector<Copy> copies_;
  int view_ = 0;
  Want last_miss_{};
  uint64_t last_miss_frame_ = 0;  // none yet
  size_t bytes_ = 0;
  uint64_t changes_ = 0;
  Tint tint_{};
  uint64_t tint_since_ = 0;
};

}  // namespace engine
