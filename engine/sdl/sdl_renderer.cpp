#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// A size within rounding of the picture's own: SDL copies a picture shown at its size and
// rescales it, through a scratch copy, at any other.
float Snapped(float size, int pixels) { return std::fabs(size - static_cast<float>(pixels)) < 0.01f ? static_cast<float>(pixels) : size; }

std::shared_ptr<SdlRenderContext> NewOffscreenContext(int w, int h) {
  auto ctx = std::make_shared<SdlRenderContext>();
  ctx->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ctx->frame_format = SDL_PIXELFORMAT_RGBA32;
  if (ctx->surface) ctx->renderer = SDL_CreateSoftwareRenderer(ctx->surface);
  return ctx->renderer ? ctx : nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int screen_w, int screen_h) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(nullptr, OFFSCREEN_KIND));
  if (!r->Resize(screen_w, screen_h)) return nullptr;
  return r;
}

SdlRenderer::~SdlRenderer() {
  if (ctx_) ctx_->Close();
}

SDL_Window* SdlRenderer::window() const { return ctx_->window; }

bool SdlRenderer::Resize(int w, int h) {
  if (kind_ == OFFSCREEN_KIND) {
    auto fresh = NewOffscreenContext(w, h);
    if (!fresh) {
      Log::Write("render: no offscreen surface of " + std::to_string(w) + "x" + std::to_string(h) +
                 ": " + SDL_GetError());
      return false;
    }
    if (ctx_) ctx_->Close();
    ctx_ = std::move(fresh);
  } else {
    SDL_Texture* frame = SDL_CreateTexture(ctx_->renderer, ctx_->frame_format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame) {
      Log::Write(std::string("render: no frame texture: ") + SDL_GetError());
      return false;
    }
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = frame;
    SDL_SetRenderTarget(ctx_->renderer, frame_);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  }
  width_ = w;
  height_ = h;
  return true;
}

void SdlRenderer::BeginFrame(int screen_width, int screen_height, Color clear) {
  if (screen_width != width_ || screen_height != height_) Resize(screen_width, screen_height);
  SDL_Renderer* r = ctx_->renderer;
  if (frame_) SDL_SetRenderTarget(r, frame_);
  // The screen is opaque: a transparent background would make transparent screenshots.
  SDL_SetRenderDrawColor(r, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  clear_pending_ = true;
}

bool SdlRenderer::Covers(const SDL_FRect& dst) const {
  return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width_) &&
         dst.y + dst.h >= static_cast<float>(height_);
}

void SdlRenderer::ClearUnlessHidden(SDL_Texture* next, const SDL_FRect* dst) {
  if (!clear_pending_) return;
  clear_pending_ = false;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (next) SDL_GetTextureBlendMode(next, &mode);
  if (next && dst && mode == SDL_BLENDMODE_NONE && Covers(*dst)) return;
  SDL_RenderClear(ctx_->renderer);
}

SDL_Texture* SdlRenderer::Prepare(const Texture& tex, Color color) {
  bool opaque = false;
  SDL_Texture* t = TextureOn(ctx_, tex, kind_, opaque);
  if (!t) return nullptr;
  const Uint8 alpha = Byte(color.a);
  SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(t, alpha);
  // Blending an opaque picture changes no pixel and costs most of a frame on a software renderer.
  SDL_SetTextureBlendMode(t, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

void SdlRenderer::DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                             bool flip_x, bool flip_y, Color color) {
  SDL_Texture* t = Prepare(tex, color);
  if (!t) return;
  w = Snapped(w, tex.width);
  h = Snapped(h, tex.height);
  SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
  ClearUnlessHidden(t, angle == 0 ? &dst : nullptr);
  int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(ctx_->renderer, t, nullptr, &dst, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGui(const Texture& tex, Rect r, Color color) {
  SDL_Texture* t = Prepare(tex, color);
  if (!t) return;
  SDL_FRect dst{r.left, r.top, r.width, r.height};
  ClearUnlessHidden(t, &dst);
  SDL_RenderCopyF(ctx_->renderer, t, nullptr, &dst);
}

bool SdlRenderer::Capture(const std::string& png_path) {
  ClearUnlessHidden(nullptr, nullptr);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot &&
            SDL_RenderReadPixels(ctx_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, png_path.c_str()) == 0;
  if (!ok) Log::Write("render: capture to '" + png_path + "' failed: " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void SdlRenderer::Present() {
  ClearUnlessHidden(nullptr, nullptr);
  if (!frame_) return;
  SDL_Renderer* r = ctx_->renderer;
  SDL_SetRenderTarget(r, nullptr);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(r, &out_w, &out_h);
  Rect area = Letterbox::Fit(out_w, out_h, width_, height_).Area(width_, height_);
  SDL_FRect dst{area.left, area.top, area.width, area.height};
  // Black bars where the window's shape is not the screen's.
  if (area.left > 0 || area.top > 0 || area.left + area.width < static_cast<float>(out_w) ||
      area.top + area.height < static_cast<float>(out_h)) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  SDL_RenderCopyF(r, frame_, nullptr, &dst);
  SDL_RenderPresent(r);
}

}  // namespace engine
