#include "engine/sdl/sdl_render_context.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/render/texture.h"
#include "engine/resources/file_headers.h"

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
  SDL_Texture* texture = nullptr;  // null: the file could not be decoded
  Coverage coverage;
  size_t bytes = 0;  // of its pixels, four a pixel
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

std::shared_ptr<CachedTexture> Decode(const std::shared_ptr<SdlRenderContext>& ctx,
                                      const Texture& tex) {
  auto cached = std::make_shared<CachedTexture>();
  cached->owner = ctx;
  std::string error;
  SDL_Surface* pixels = LoadPng(tex.file, error);
  if (pixels) {
    cached->coverage = CoverageOf(pixels);
    cached->texture = MakeTexture(ctx->renderer, pixels, TextureFormat(ctx->frame_format, !cached->coverage.opaque));
    if (cached->texture) {
      cached->bytes = static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h) * 4;
      CountBytes(0, cached->bytes);
    }
    if (!cached->texture) error = SDL_GetError();
    SDL_FreeSurface(pixels);
  }
  if (!cached->texture) {
    Log::Write("render: cannot decode '" + Escaped(tex.file, PATH_BYTES) + "': " + error);
    return cached;
  }
  SDL_SetTextureScaleMode(cached->texture, SDL_ScaleModeLinear);
  return cached;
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
  error = CheckPngHeader(header, got, width, height);
  SDL_Surface* pixels = nullptr;
  if (error.empty() && SDL_RWseek(in, 0, RW_SEEK_SET) == 0) {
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

Picture PictureOn(const std::shared_ptr<SdlRenderContext>& ctx, const Texture& tex, int kind, int w, int h,
                  SDL_RendererFlip flip, PreparedSizes::Part part, PreparedSizes::Tint tint) {
  if (tex.pending) return {};  // nothing to decode yet
  std::shared_ptr<void>& slot = tex.backend_cache[kind];
  auto* cached = static_cast<CachedTexture*>(slot.get());
  if (!cached || cached->owner != ctx) {
    auto fresh = Decode(ctx, tex);
    cached = fresh.get();
    slot = std::move(fresh);
    ++ctx->pictures_made;
  }
  Picture p{cached->texture, cached->coverage.opaque, false, false, {0, 0, w, h}, cached->coverage.content};
  if (!p.texture || w <= 0 || h <= 0) return p;
  int own_w = 0, own_h = 0;
  SDL_QueryTexture(p.texture, nullptr, nullptr, &own_w, &own_h);
  const bool own_size = w == own_w && h == own_h && flip == SDL_FLIP_NONE;
  const size_t before = cached->sizes.bytes();
  const uint64_t changes = cached->sizes.changes();
  PreparedSizes::Want want{w, h, flip, part, tint};
  SDL_Texture* copy = nullptr;
  if (cached->sizes.TintHeld(tint, ctx->frame)) copy = cached->sizes.For(ctx->renderer, p.texture, want, ctx->frame, ctx->view);
  p.tinted = copy != nullptr;
  if (!copy && !own_size) {
    want.tint = {};  // tinted as it is drawn
    copy = cached->sizes.For(ctx->renderer, p.texture, want, ctx->frame, ctx->view);
  }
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
  } else {
    p.ready = own_size;
  }
  if (cached->sizes.changes() != changes) ++ctx->pictures_made;
  CountBytes(before, cached->sizes.bytes());
  return p;
}

}  // namespace engine
