#pragma once
// The part of the output a frame must compose again: the places of the pictures that changed
// since the frame before, old and new. Too many places, or most of the output, is all of it.
#include <SDL.h>

#include <array>
#include <cstddef>

namespace engine {

class DirtyRegion {
 public:
  // Starts a frame inside `area`.
  void Reset(const SDL_Rect& area);
  void Add(const SDL_Rect& r);
  void MarkAll() { all_ = true; }
  bool all() const { return all_; }
  const SDL_Rect* begin() const { return rects_.data(); }
  const SDL_Rect* end() const { return rects_.data() + count_; }

 private:
  // Beyond this many separate places a whole frame costs less than the bookkeeping.
  static constexpr size_t MOST = 32;
  std::array<SDL_Rect, MOST> rects_{};
  size_t count_ = 0;
  SDL_Rect area_{};
  long long covered_ = 0;  // pixels in the rectangles, overlaps counted twice
  bool all_ = false;
};

}  // namespace engine
