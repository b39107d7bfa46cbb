#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Whole device pixels of a size, as SDL's software renderer counts them (it drops the fraction);
// a size within rounding of a whole number is that number, so a picture shown at its own
// size is copied and not rescaled.
int DevicePixels(float size) {
  const float whole = std::round(size);
  return static_cast<int>(std::fabs(size - whole) < 0.01f ? whole : size);
}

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
    if (ctx_) {
      fresh->view = ctx_->view;
      ctx_->Close();
    }
    ctx_ = std::move(fresh);
  }
  width_ = w;
  height_ = h;
  PlaceOnOutput();
  return true;
}

void SdlRenderer::PlaceOnOutput() {
  int out_w = width_, out_h = height_;
  if (ctx_->window) SDL_GetRendererOutputSize(ctx_->renderer, &out_w, &out_h);
  const Letterbox box = Letterbox::Fit(out_w, out_h, width_, height_);
  if (out_w == out_w_ && out_h == out_h_ && box.scale == box_.scale && box.left == box_.left && box.top == box_.top)
    return;
  out_w_ = out_w;
  out_h_ = out_h;
  box_ = box;
  const Rect area = box.Area(width_, height_);
  area_ = {static_cast<int>(std::lround(area.left)), static_cast<int>(std::lround(area.top)),
           static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
  ++ctx_->view;
}

void SdlRenderer::BeginFrame(int screen_width, int screen_height, Color clear) {
  if (screen_width != width_ || screen_height != height_) Resize(screen_width, screen_height);
  PlaceOnOutput();
  ++ctx_->frame;
  SDL_Renderer* r = ctx_->renderer;
  if (ctx_->window) {
    // Black bars where the output's shape is not the screen's; the screen's pictures stay inside.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    const SDL_Rect bars[] = {{0, 0, area_.x, out_h_},
                             {area_.x + area_.w, 0, out_w_ - area_.x - area_.w, out_h_},
                             {area_.x, 0, area_.w, area_.y},
                             {area_.x, area_.y + area_.h, area_.w, out_h_ - area_.y - area_.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
    const SDL_Rect inside{area_.x, area_.y, area_.w, area_.h};
    SDL_RenderSetClipRect(r, &inside);
  }
  // The screen is opaque: a transparent background would make transparent screenshots.
  clear_ = clear;
  clear_pending_ = true;
}

bool SdlRenderer::Covers(const SDL_FRect& dst) const {
  return dst.x <= static_cast<float>(area_.x) && dst.y <= static_cast<float>(area_.y) &&
         dst.x + dst.w >= static_cast<float>(area_.x + area_.w) && dst.y + dst.h >= static_cast<float>(area_.y + area_.h);
}

void SdlRenderer::ClearUnlessHidden(bool hides, const SDL_FRect* dst) {
  if (!clear_pending_) return;
  clear_pending_ = false;
  if (hides && dst && Covers(*dst)) return;
  SDL_Renderer* r = ctx_->renderer;
  SDL_SetRenderDrawColor(r, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
  const SDL_Rect inside{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderFillRect(r, &inside);
}

void SdlRenderer::Draw(const Texture& tex, const SDL_FRect& at, double angle, int flip, Color color) {
  // Onto the output: device pixels.
  SDL_FRect dst{box_.left + at.x * box_.scale, box_.top + at.y * box_.scale, at.w * box_.scale, at.h * box_.scale};
  const int w = DevicePixels(dst.w), h = DevicePixels(dst.h);
  const Picture p = PictureOn(ctx_, tex, kind_, w, h, static_cast<SDL_RendererFlip>(flip));
  if (!p.texture) return;
  const Uint8 alpha = Byte(color.a);
  SDL_SetTextureColorMod(p.texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(p.texture, alpha);
  // Blending an opaque picture changes no pixel and costs most of a frame on a software renderer.
  const bool unblended = p.opaque && alpha == 255;
  SDL_SetTextureBlendMode(p.texture, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (p.ready) {
    dst.w = static_cast<float>(w);
    dst.h = static_cast<float>(h);
  }
  ClearUnlessHidden(unblended, angle == 0 ? &dst : nullptr);
  SDL_Renderer* r = ctx_->renderer;
  if (p.ready && angle == 0) SDL_RenderCopyF(r, p.texture, nullptr, &dst);
  else SDL_RenderCopyExF(r, p.texture, nullptr, &dst, angle, nullptr,
                         static_cast<SDL_RendererFlip>(p.ready ? SDL_FLIP_NONE : flip));
}

void SdlRenderer::DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                             bool flip_x, bool flip_y, Color color) {
  const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  Draw(tex, {cx - w / 2, cy - h / 2, w, h}, angle, flip, color);
}

void SdlRenderer::DrawGui(const Texture& tex, Rect r, Color color) {
  Draw(tex, {r.left, r.top, r.width, r.height}, 0, SDL_FLIP_NONE, color);
}

bool SdlRenderer::Capture(const std::string& png_path) {
  ClearUnlessHidden(false, nullptr);
  // Read at the output's size, then brought to the screen's when the two differ.
  const SDL_Rect inside{area_.x, area_.y, area_.w, area_.h};
  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* shot = read && (area_.w != width_ || area_.h != height_)
                          ? SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32)
                          : read;
  bool ok = shot &&
            SDL_RenderReadPixels(ctx_->renderer, &inside, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) == 0 &&
            (shot == read || SDL_SoftStretchLinear(read, nullptr, shot, nullptr) == 0) &&
            IMG_SavePNG(shot, png_path.c_str()) == 0;
  if (!ok) Log::Write("render: capture to '" + png_path + "' failed: " + SDL_GetError());
  if (shot != read) SDL_FreeSurface(shot);
  SDL_FreeSurface(read);
  return ok;
}

void SdlRenderer::Present() {
  ClearUnlessHidden(false, nullptr);
  if (ctx_->window) SDL_RenderPresent(ctx_->renderer);
}

}  // namespace engine
