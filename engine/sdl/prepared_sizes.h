#pragma once
// Copies of one picture made at the sizes it is shown at, and mirrored where it is shown mirrored,
// so that a steady frame only copies and blends them. Owned by the picture's cache entry; the
// copies are textures of the renderer that made the original and die with it.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class PreparedSizes {
 public:
  // The part of a picture shown w x h that a copy holds, from the picture's top-left.
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Part&) const = default;
  };
  // What a draw asks for, in device pixels: the whole picture, or the part of it the output shows.
  struct Want {
    int w = 0, h = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Part part;
    bool operator==(const Want&) const = default;
  };

  // The copy of `original` for `want`, made now when it is new; null while the picture's size
  // changes from one frame to the next (an animation: it is drawn scaled from the original
  // until it settles). `frame` counts the renderer's frames; a new `view` (the window resized,
  // another screen size) drops every copy made for the old one.
  SDL_Texture* For(SDL_Renderer* renderer, SDL_Texture* original, Want want, uint64_t frame, int view);
  // The part of the copy for `want` where the part `content` of a `w` x `h` original may show:
  // scaled and mirrored as the copy is, a pixel wider on each side for the filter's reach.
  static SDL_Rect ContentOf(const SDL_Rect& content, int w, int h, Want want);
  // Whether the copy for `want` is there for `view`, so that For needs no original to answer.
  bool Holds(const Want& want, int view) const;
  // Frees the copies; only while their renderer lives.
  void Destroy();
  size_t bytes() const { return bytes_; }

 private:
  // Sizes a picture is seen at once settled: the herd's two facings, a pop-up's two sizes.
  static constexpr size_t MOST = 4;
  struct Copy {
    Want want;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
  };
  SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* original, Want want);
  void Drop(Copy& c);

  std::array<Copy, MOST> copies_{};
  int view_ = 0;
  Want last_miss_{};
  uint64_t last_miss_frame_ = 0;  // none yet
  size_t bytes_ = 0;
};

}  // namespace engine
