#include "engine/sdl/canvas_frame.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/core/fail.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {

bool CanvasFrame::Open(SdlRenderContext& ctx, Output output, std::string& error) {
  const SDL_Point size = output.size();
  const int w = std::max(1, size.x), h = std::max(1, size.y);
  auto frame = std::make_unique<CanvasFrame>(output);
  // The context frees the surface before the frame that holds its pixels.
  frame->own_pixels_.reset(new (std::nothrow) unsigned char[static_cast<size_t>(w) * static_cast<size_t>(h) * 4]);
  ctx.surface = frame->own_pixels_
                    ? SDL_CreateRGBSurfaceWithFormatFrom(frame->own_pixels_.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)
                    : nullptr;
  ctx.renderer = ctx.surface ? SDL_CreateSoftwareRenderer(ctx.surface) : nullptr;
  ctx.frame_format = SDL_PIXELFORMAT_RGBA32;
  ctx.quick_start = true;
  frame->own_ = ctx.surface;
  ctx.canvas = std::move(frame);
  return ctx.renderer || Fail(error, std::string("no software renderer for a canvas: ") + SDL_GetError());
}

SDL_Point CanvasFrame::Fit(SDL_Renderer* renderer) {
  const SDL_Point want = output_.size();
  if (want.x == own_->w && want.y == own_->h) {
    if (frame_ || w_ != want.x || h_ != want.y) {
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = nullptr;
      std::vector<unsigned char>().swap(pixels_);
      w_ = want.x;
      h_ = want.y;
      fresh_ = true;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    return {w_, h_};
  }
  if (!frame_ || want.x != w_ || want.y != h_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = want.x > 0 && want.y > 0 ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                          want.x, want.y)
                                      : nullptr;
    if (!frame_) {
      Log::Write("render: no frame of " + std::to_string(want.x) + "x" + std::to_string(want.y) + ": " + SDL_GetError());
      w_ = h_ = 0;
      return {0, 0};
    }
    w_ = want.x;
    h_ = want.y;
    fresh_ = true;
    pixels_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
  }
  SDL_SetRenderTarget(renderer, frame_);
  return {w_, h_};
}

void CanvasFrame::Put(SDL_Renderer* renderer, const DirtyRegion& dirty) {
  if (!frame_) {
    // In place: the output reads the renderer's own pixels once it has drawn them.
    if (w_ != own_->w || h_ != own_->h || SDL_GetRenderTarget(renderer) || SDL_RenderFlush(renderer) != 0) return;
    const auto* rgba = static_cast<const unsigned char*>(own_->pixels);
    const SDL_Rect whole{0, 0, w_, h_};
    if (dirty.all() || fresh_) {
      fresh_ = false;
      return output_.put(rgba, w_, h_, &whole, 1);
    }
    if (dirty.begin() != dirty.end()) output_.put(rgba, w_, h_, dirty.begin(), static_cast<int>(dirty.end() - dirty.begin()));
    return;
  }
  if (SDL_GetRenderTarget(renderer) != frame_) return;
  const int pitch = w_ * 4;
  auto read = [&](const SDL_Rect& r) {
    return SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, pixels_.data() + r.y * pitch + r.x * 4, pitch) == 0;
  };
  if (dirty.all() || fresh_) {
    const SDL_Rect whole{0, 0, w_, h_};
    if (!read(whole)) return Log::Write(std::string("render: cannot read the frame back: ") + SDL_GetError());
    fresh_ = false;
    return output_.put(pixels_.data(), w_, h_, &whole, 1);
  }
  if (dirty.begin() == dirty.end()) return;
  for (const SDL_Rect& r : dirty)
    if (!read(r)) return Log::Write(std::string("render: cannot read the frame back: ") + SDL_GetError());
  output_.put(pixels_.data(), w_, h_, dirty.begin(), static_cast<int>(dirty.end() - dirty.begin()));
}

}  // namespace engine
