#include "engine/sdl/dirty_region.h"

namespace engine {
namespace {

long long AreaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

}  // namespace

void DirtyRegion::Reset(const SDL_Rect& area) {
  area_ = area;
  count_ = 0;
  covered_ = 0;
  all_ = false;
}

void DirtyRegion::Add(const SDL_Rect& r) {
  SDL_Rect inside{};
  if (all_ || !SDL_IntersectRect(&r, &area_, &inside)) return;
  // Places that touch become one: the herd's walkers overlap their own last steps.
  for (size_t i = 0; i < count_; ++i)
    if (SDL_HasIntersection(&rects_[i], &inside)) {
      covered_ -= AreaOf(rects_[i]);
      SDL_UnionRect(&rects_[i], &inside, &rects_[i]);
      covered_ += AreaOf(rects_[i]);
      all_ = covered_ * 3 > AreaOf(area_) * 2;
      return;
    }
  if (count_ == MOST) {
    all_ = true;
    return;
  }
  rects_[count_++] = inside;
  covered_ += AreaOf(inside);
  all_ = covered_ * 3 > AreaOf(area_) * 2;
}

}  // namespace engine
