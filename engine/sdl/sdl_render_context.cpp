#include "engine/sdl/sdl_render_context.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/render/texture.h"
#include "engine/resources/file_headers.h"
#include "engine/sdl/png_texture.h"

namespace engine {
namespace {

// Whether no pixel lets anything behind it show through, and the smallest rectangle holding
// every pixel that shows at all (a sprite's headroom shows nothing). A keyed or indexed picture
// is taken as see-through all over without a look.
struct Coverage {
  bool opaque = false;
  SDL_Rect content{};
};

Coverage CoverageOf(SDL_Surface* pixels) {
  const SDL_PixelFormat* f = pixels->format;
  const SDL_Rect whole{0, 0, pixels->w, pixels->h};
  if (SDL_HasColorKey(pixels) || SDL_ISPIXELFORMAT_INDEXED(f->format)) return {false, whole};
  if (!f->Amask) return {true, whole};
  if (f->BytesPerPixel != 4) return {false, whole};  // not worth a look: drawn blended, all of it
  const Uint32 mask = f->Amask;
  bool opaque = true;
  int left = pixels->w, right = 0, top = pixels->h, bottom = 0;
  for (int y = 0; y < pixels->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
    int first = 0, last = pixels->w - 1;
    while (first <= last && !(row[first] & mask)) ++first;
    while (last >= first && !(row[last] & mask)) --last;
    if (first > last) {
      opaque = false;
      continue;
    }
    for (int x = 0; opaque && x < pixels->w; ++x) opaque = (row[x] & mask) == mask;
    left = std::min(left, first), right = std::max(right, last + 1);
    top = std::min(top, y), bottom = y + 1;
  }
  if (top >= bottom) return {false, {0, 0, 0, 0}};
  return {opaque, {left, top, right - left, bottom - top}};
}

size_t decoded_bytes = 0, decoded_bytes_peak = 0;

void CountBytes(size_t before, size_t after) {
  decoded_bytes = decoded_bytes - before + after;
  decoded_bytes_peak = std::max(decoded_bytes_peak, decoded_bytes);
}

struct CachedTexture {
  std::shared_ptr<SdlRenderContext> owner;
  SDL_Texture* texture = nullptr;  // null: the file could not be decoded, or the original was let go
  Coverage coverage;
  size_t bytes = 0;  // of its pixels, four a pixel
  int own_w = 0, own_h = 0;  // the original's size, known while it is let go
  // The original was let go while only its copies are drawn (LetOriginalGo): decoded again when
  // another is needed.
  bool let_go = false;
  uint64_t original_drawn = 0;  // the last frame that drew the original itself, which it then still needs
  PreparedSizes sizes;
  ~CachedTexture() {
    if (owner->renderer) {
      sizes.Destroy();
      if (texture) SDL_DestroyTexture(texture);
    }
    decoded_bytes -= bytes + sizes.bytes();
  }
};

// The frame's own format, with an alpha channel when the picture needs one: copying or
// blending a picture into the frame then converts nothing (an opaque background is copied as
// plain memory, several times faster).
Uint32 TextureFormat(Uint32 frame, bool needs_alpha) {
  if (!needs_alpha || SDL_ISPIXELFORMAT_ALPHA(frame)) return frame;
  return frame == SDL_PIXELFORMAT_BGR888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
}

// The picture as a texture in `format`, its pixels converted straight into the texture's:
// a big picture is never held three times over while it loads. Keyed and indexed pictures,
// which a plain conversion would lose, go the long way.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* pixels, Uint32 format) {
  if (SDL_HasColorKey(pixels) || SDL_ISPIXELFORMAT_INDEXED(pixels->format->format))
    return SDL_CreateTextureFromSurface(renderer, pixels);
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
  void* into = nullptr;
  int pitch = 0;
  if (texture && SDL_LockTexture(texture, nullptr, &into, &pitch) == 0) {
    const int converted = SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels,
                                            pixels->pitch, format, into, pitch);
    SDL_UnlockTexture(texture);
    if (converted == 0) return texture;
  }
  if (texture) SDL_DestroyTexture(texture);
  return SDL_CreateTextureFromSurface(renderer, pixels);
}

// The picture's file decoded into `cached`'s original; logged when it cannot be.
void DecodeOriginal(SdlRenderContext& ctx, const Texture& tex, CachedTexture& cached) {
  std::string error;
  bool another_way = true;
#ifndef __EMSCRIPTEN__
  cached.texture = DecodePngTexture(
      ctx.renderer, tex.file, TextureFormat(ctx.frame_format, false), TextureFormat(ctx.frame_format, true),
      [&](SDL_Surface* pixels) { return (cached.coverage = CoverageOf(pixels)).opaque; }, another_way, error);
  if (cached.texture) {
    SDL_QueryTexture(cached.texture, nullptr, nullptr, &cached.own_w, &cached.own_h);
    cached.bytes = static_cast<size_t>(cached.own_w) * static_cast<size_t>(cached.own_h) * 4;
    CountBytes(0, cached.bytes);
  }
#endif
  SDL_Surface* pixels = another_way ? LoadPng(tex.file, error) : nullptr;
  if (pixels) {
    cached.coverage = CoverageOf(pixels);
    cached.texture = MakeTexture(ctx.renderer, pixels, TextureFormat(ctx.frame_format, !cached.coverage.opaque));
    if (cached.texture) {
      cached.own_w = pixels->w, cached.own_h = pixels->h;
      cached.bytes = static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h) * 4;
      CountBytes(0, cached.bytes);
    }
    if (!cached.texture) error = SDL_GetError();
    SDL_FreeSurface(pixels);
  }
  ++ctx.pictures_made;
  if (!cached.texture) {
    Log::Write("render: cannot decode '" + Escaped(tex.file, PATH_BYTES) + "': " + error);
    return;
  }
  SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
}

// A picture of more pixels than the output is never drawn whole at its own size: once its
// copies are in use, its original (the field's background: 15.7 MB) is let go.
void LetOriginalGo(SdlRenderContext& ctx, CachedTexture& cached) {
  int out_w = 0, out_h = 0;
  if (!cached.texture || cached.original_drawn == ctx.frame || SDL_GetRendererOutputSize(ctx.renderer, &out_w, &out_h) != 0 ||
      1LL * cached.own_w * cached.own_h <= 1LL * out_w * out_h)
    return;
  SDL_DestroyTexture(cached.texture);
  cached.texture = nullptr;
  CountBytes(cached.bytes, 0);
  cached.bytes = 0;
  cached.let_go = true;
  ++ctx.pictures_made;
}

}  // namespace

size_t DecodedImageBytes() { return decoded_bytes; }
size_t DecodedImageBytesPeak() { return decoded_bytes_peak; }

SDL_Surface* LoadPng(const std::string& file, std::string& error) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) {
    error = SDL_GetError();
    return nullptr;
  }
  unsigned char header[PNG_HEADER_BYTES];
  const size_t got = SDL_RWread(in, header, 1, sizeof header);
  int width = 0, height = 0;
  const bool decodable = CheckPngHeader(header, got, width, height, error);
  SDL_Surface* pixels = nullptr;
  if (decodable && SDL_RWseek(in, 0, RW_SEEK_SET) == 0) {
    pixels = IMG_LoadPNG_RW(in);
    if (!pixels) error = IMG_GetError();
  }
  SDL_RWclose(in);
  return pixels;
}

void SdlRenderContext::Close() {
  if (renderer) {
    // SDL leaks a little when a renderer dies still drawing into a texture.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  renderer = nullptr;
  canvas.reset();
  window = nullptr;
  surface = nullptr;
  owns_video = false;
}

Picture PictureOn(const std::shared_ptr<SdlRenderContext>& ctx, const Texture& tex, size_t cache_slot, int w, int h,
                  SDL_RendererFlip flip, PreparedSizes::Part part, PreparedSizes::Tint tint) {
  if (tex.pending) return {};  // nothing to decode yet
  std::shared_ptr<void>& slot = tex.backend_cache[cache_slot];
  auto* cached = static_cast<CachedTexture*>(slot.get());
  if (!cached || cached->owner != ctx) {
    auto fresh = std::make_shared<CachedTexture>();
    fresh->owner = ctx;
    DecodeOriginal(*ctx, tex, *fresh);
    cached = fresh.get();
    slot = std::move(fresh);
  }
  PreparedSizes::Want want{w, h, flip, part, tint};
  PreparedSizes::Want untinted = want;
  untinted.tint = {};
  const bool tint_held = cached->sizes.TintHeld(tint, ctx->frame);
  // A let-go original comes back when no copy holds what this draw wants.
  if (cached->let_go && !(tint_held && cached->sizes.Holds(want, ctx->view)) && !cached->sizes.Holds(untinted, ctx->view)) {
    cached->let_go = false;
    DecodeOriginal(*ctx, tex, *cached);
  }
  Picture p{cached->texture, cached->coverage.opaque, false, false, {0, 0, w, h}, cached->coverage.content};
  if ((!p.texture && !cached->let_go) || w <= 0 || h <= 0) return p;
  const int own_w = cached->own_w, own_h = cached->own_h;
  const bool own_size = w == own_w && h == own_h && flip == SDL_FLIP_NONE;
  const size_t before = cached->sizes.bytes();
  const uint64_t changes = cached->sizes.changes();
  SDL_Texture* copy = nullptr;
  const bool quick = ctx->quick_start && ctx->frame <= SdlRenderContext::QUICK_FRAMES;
  if (tint_held && (cached->texture || cached->sizes.Holds(want, ctx->view)))
    copy = cached->sizes.For(ctx->renderer, cached->texture, want, ctx->frame, ctx->view, quick);
  p.tinted = copy != nullptr;
  if (!copy && !own_size) copy = cached->sizes.For(ctx->renderer, cached->texture, untinted, ctx->frame, ctx->view, quick);
  if (copy) {
    p.texture = copy;
    p.ready = true;
    p.part = part;
    // Where any pixel shows in the whole picture at that size, then in the part the copy holds.
    const SDL_Rect whole = PreparedSizes::ContentOf(p.content, own_w, own_h, want);
    const SDL_Rect kept{part.x, part.y, part.w, part.h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&whole, &kept, &shown)) shown = {};
    p.content = {shown.x - part.x, shown.y - part.y, shown.w, shown.h};
    // A copy made in an earlier frame serves: the picture has settled at this size.
    if (cached->sizes.changes() == changes && !cached->sizes.AnyQuick()) LetOriginalGo(*ctx, *cached);
  } else {
    p.ready = own_size;
    cached->original_drawn = ctx->frame;
  }
  if (cached->sizes.changes() != changes) ++ctx->pictures_made;
  CountBytes(before, cached->sizes.bytes());
  return p;
}

}  // namespace engine
