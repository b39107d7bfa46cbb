#include "engine/sdl/prepared_sizes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The original's pixels that make the part of it a copy keeps, to the nearest whole pixel. SDL's
// software renderer scales a clipped picture whole into a scratch surface first: a part of the
// picture scaled on its own costs only what is kept.
SDL_Rect SourceOf(SDL_Texture* original, const PreparedSizes::Want& want) {
  int own_w = 0, own_h = 0;
  SDL_QueryTexture(original, nullptr, nullptr, &own_w, &own_h);
  const PreparedSizes::Part& p = want.part;
  if (p.x == 0 && p.y == 0 && p.w == want.w && p.h == want.h) return {0, 0, own_w, own_h};
  // The part as it lies in the picture before it is mirrored.
  const int x = (want.flip & SDL_FLIP_HORIZONTAL) ? want.w - p.x - p.w : p.x;
  const int y = (want.flip & SDL_FLIP_VERTICAL) ? want.h - p.y - p.h : p.y;
  const double sx = static_cast<double>(own_w) / want.w, sy = static_cast<double>(own_h) / want.h;
  const int left = static_cast<int>(std::lround(x * sx)), top = static_cast<int>(std::lround(y * sy));
  const int right = std::min(own_w, static_cast<int>(std::lround((x + p.w) * sx)));
  const int bottom = std::min(own_h, static_cast<int>(std::lround((y + p.h) * sy)));
  return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace

SDL_Texture* PreparedSizes::For(SDL_Renderer* renderer, SDL_Texture* original, Want want, uint64_t frame, int view,
                                bool quick) {
  if (view != view_) {
    for (Copy& c : copies_) Drop(c);
    view_ = view;
  }
  SDL_Texture* hit = nullptr;
  for (Copy& c : copies_) {
    if (c.texture && c.want == want) {
      c.used = frame;
      hit = c.texture;
      if (c.quick && !quick && original && Draw(renderer, original, want, c.texture, false)) {
        c.quick = false;
        ++changes_;  // its pixels changed where it is drawn
      }
    } else if (c.texture && c.used + UNUSED_FRAMES < frame) {
      Drop(c);
    }
  }
  if (hit) return hit;
  // Another size than the frame before asked for: the picture is being animated.
  const bool animating = last_miss_frame_ && last_miss_frame_ + 1 == frame && !(last_miss_ == want);
  last_miss_ = want;
  last_miss_frame_ = frame;
  if (animating) return nullptr;
  SDL_Texture* made = Make(renderer, original, want, quick);
  if (!made) return nullptr;
  // A free slot, else the least recently used copy that this frame has not drawn, else one more.
  Copy* slot = nullptr;
  for (Copy& c : copies_)
    if (!c.texture) slot = &c;
  if (!slot && copies_.size() >= MOST)
    for (Copy& c : copies_)
      if (c.used < frame && (!slot || c.used < slot->used)) slot = &c;
  if (!slot) slot = &copies_.emplace_back();
  Drop(*slot);
  *slot = {want, made, frame, quick};
  ++changes_;
  bytes_ += static_cast<size_t>(want.part.w) * static_cast<size_t>(want.part.h) * 4;
  return made;
}

SDL_Texture* PreparedSizes::Make(SDL_Renderer* renderer, SDL_Texture* original, Want want, bool quick) {
  Uint32 format = 0;
  if (SDL_QueryTexture(original, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, want.part.w, want.part.h);
  if (!copy) return nullptr;
  if (!Draw(renderer, original, want, copy, quick)) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  return copy;
}

bool PreparedSizes::Draw(SDL_Renderer* renderer, SDL_Texture* original, const Want& want, SDL_Texture* into, bool quick) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureBlendMode(original, &blend);
  SDL_GetTextureScaleMode(original, &scale);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(original, &r, &g, &b);
  SDL_GetTextureAlphaMod(original, &a);
  // The copy holds the picture's own pixels, alpha and all, times its tint; the draw blends it.
  SDL_SetTextureColorMod(original, want.tint.r, want.tint.g, want.tint.b);
  SDL_SetTextureAlphaMod(original, 255);
  SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(original, quick ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Texture* drawing_into = SDL_GetRenderTarget(renderer);
  const SDL_Rect from = SourceOf(original, want);
  const bool made = SDL_SetRenderTarget(renderer, into) == 0 &&
                    SDL_RenderCopyEx(renderer, original, &from, nullptr, 0, nullptr, want.flip) == 0;
  SDL_SetRenderTarget(renderer, drawing_into);
  SDL_SetTextureColorMod(original, r, g, b);
  SDL_SetTextureAlphaMod(original, a);
  SDL_SetTextureBlendMode(original, blend);
  SDL_SetTextureScaleMode(original, scale);
  return made;
}

bool PreparedSizes::TintHeld(Tint tint, uint64_t frame) {
  if (tint == Tint{}) return false;
  if (!(tint == tint_)) tint_ = tint, tint_since_ = frame;
  return frame - tint_since_ >= STEADY_TINT;
}

SDL_Rect PreparedSizes::ContentOf(const SDL_Rect& content, int w, int h, Want want) {
  if (content.w <= 0 || content.h <= 0 || w <= 0 || h <= 0) return {0, 0, 0, 0};
  // [from, to) of `size` original pixels onto `out` pixels, mirrored or not.
  auto span = [](int from, int to, int size, int out, bool mirrored) {
    if (mirrored) std::swap(from, to), from = size - from, to = size - to;
    const long long lo = static_cast<long long>(from) * out / size - 1;
    const long long hi = (static_cast<long long>(to) * out + size - 1) / size + 1;
    return std::pair<int, int>{static_cast<int>(std::max(0LL, lo)), static_cast<int>(std::min<long long>(out, hi))};
  };
  const auto [left, right] = span(content.x, content.x + content.w, w, want.w, want.flip & SDL_FLIP_HORIZONTAL);
  const auto [top, bottom] = span(content.y, content.y + content.h, h, want.h, want.flip & SDL_FLIP_VERTICAL);
  return {left, top, right - left, bottom - top};
}

void PreparedSizes::Drop(Copy& c) {
  if (!c.texture) return;
  SDL_DestroyTexture(c.texture);
  ++changes_;
  bytes_ -= static_cast<size_t>(c.want.part.w) * static_cast<size_t>(c.want.part.h) * 4;
  c = Copy{};
}

bool PreparedSizes::Holds(const Want& want, int view) const {
  return view == view_ && std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.texture && c.want == want; });
}

bool PreparedSizes::AnyQuick() const {
  return std::any_of(copies_.begin(), copies_.end(), [](const Copy& c) { return c.texture && c.quick; });
}

void PreparedSizes::Destroy() {
  for (Copy& c : copies_) Drop(c);
}

}  // namespace engine
