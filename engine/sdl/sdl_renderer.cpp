#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/fail.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_render_context.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Whole device pixels of a size, as SDL's software renderer counts them (it drops the fraction);
// a size within rounding of a whole number is that number, so a picture shown at its own
// size is copied and not rescaled.
int DevicePixels(float size) {
  // 99.995 is within 0.01 of 100 and counts as 100; 99.6 is not and drops to 99.
  const float whole = std::round(size);
  return static_cast<int>(std::fabs(size - whole) < 0.01f ? whole : size);
}

// Every device pixel a picture may touch, turned or not.
SDL_Rect Bounds(float x, float y, float w, float h, double angle) {
  float left = x, top = y, right = x + w, bottom = y + h;
  if (angle != 0) {
    // Half the diagonal reaches the corners at any angle: a turned 30x40 picture gets 25 each way
    // from its centre, a 50x50 square.
    const float half = 0.5f * std::sqrt(w * w + h * h);
    const float cx = x + w / 2, cy = y + h / 2;
    left = cx - half, top = cy - half, right = cx + half, bottom = cy + half;
  }
  // One pixel to spare on each side: x 10.5 and width 20 give 9 to 32.
  const int l = static_cast<int>(std::floor(left)) - 1, t = static_cast<int>(std::floor(top)) - 1;
  return {l, t, static_cast<int>(std::ceil(right)) + 1 - l, static_cast<int>(std::ceil(bottom)) + 1 - t};
}

// Null when the surface or its renderer cannot be made; the context's destructor then frees
// whatever was.
std::shared_ptr<SdlRenderContext> NewOffscreenContext(int w, int h) {
  auto ctx = std::make_shared<SdlRenderContext>();
  ctx->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ctx->frame_format = SDL_PIXELFORMAT_RGBA32;
  if (ctx->surface) ctx->renderer = SDL_CreateSoftwareRenderer(ctx->surface);
  return ctx->renderer ? ctx : nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int screen_w, int screen_h, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(nullptr, Mode::Offscreen));
  if (!r->Resize(screen_w, screen_h, error)) return nullptr;
  return r;
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlRenderContext> ctx, Mode mode) : ctx_(std::move(ctx)), mode_(mode) {
  // Reserved once: a steady frame asks the heap for nothing.
  frame_.reserve(512);
  shown_.reserve(512);
}

SdlRenderer::~SdlRenderer() {
  if (ctx_ && ctx_->window) SDL_DelEventWatch(&SdlRenderer::WatchWindow, this);
  if (ctx_) ctx_->Close();
}

int SdlRenderer::WatchWindow(void* renderer, SDL_Event* e) {
  auto* self = static_cast<SdlRenderer*>(renderer);
  if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(self->ctx_->window) &&
      (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
       e->window.event == SDL_WINDOWEVENT_RESTORED))
    self->lost_ = true;
  return 0;
}

SDL_Window* SdlRenderer::window() const { return ctx_->window; }

uint64_t SdlRenderer::pictures_made() const { return ctx_->pictures_made; }

bool SdlRenderer::Resize(int w, int h, std::string& error) {
  if (mode_ == Mode::Offscreen) {
    auto fresh = NewOffscreenContext(w, h);
    if (!fresh)
      return Fail(error, "no offscreen surface of " + std::to_string(w) + "x" + std::to_string(h) + ": " + SDL_GetError());
    if (ctx_) {
      fresh->view = ctx_->view;
      ctx_->Close();
    }
    ctx_ = std::move(fresh);
  }
  width_ = w;
  height_ = h;
  SDL_RendererInfo info{};
  retains_ = SDL_GetRendererInfo(ctx_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  PlaceOnOutput();
  return true;
}

void SdlRenderer::PlaceOnOutput() {
  int out_w = width_, out_h = height_;
  if (ctx_->canvas) {
    const SDL_Point size = ctx_->canvas->Fit(ctx_->renderer);
    out_w = size.x, out_h = size.y;
  } else if (ctx_->window) {
    SDL_GetRendererOutputSize(ctx_->renderer, &out_w, &out_h);
  }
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
  if (std::string error; (screen_width != width_ || screen_height != height_) && !Resize(screen_width, screen_height, error))
    Log::Write("render: " + error);
  PlaceOnOutput();
  ++ctx_->frame;
  // The screen is opaque: a transparent background would make transparent screenshots.
  clear_ = {clear.r, clear.g, clear.b, 1};
  frame_.clear();
  composed_ = false;
}

PreparedSizes::Part SdlRenderer::ShownPart(const SDL_FRect& dst, int w, int h, double angle) const {
  const PreparedSizes::Part whole{0, 0, w, h};
  if (angle != 0 || (w <= area_.w && h <= area_.h)) return whole;
  const int left = static_cast<int>(std::round(dst.x)), top = static_cast<int>(std::round(dst.y));
  const int x0 = std::max(left, area_.x), y0 = std::max(top, area_.y);
  const int x1 = std::min(left + w, area_.x + area_.w), y1 = std::min(top + h, area_.y + area_.h);
  return {x0 - left, y0 - top, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// True only for an unturned, unblended picture reaching all four edges of the area: with the area
// at 0, one starting at 0.4 does not count.
bool SdlRenderer::Hides(const Placed& p) const {
  return !p.blend && p.angle == 0 && p.x <= static_cast<float>(area_.x) && p.y <= static_cast<float>(area_.y) &&
         p.x + p.w >= static_cast<float>(area_.x + area_.w) && p.y + p.h >= static_cast<float>(area_.y + area_.h);
}

void SdlRenderer::Draw(const Texture& tex, const SDL_FRect& at, double angle, int flip, Color color) {
  // Onto the output: device pixels.
  SDL_FRect dst{box_.left + at.x * box_.scale, box_.top + at.y * box_.scale, at.w * box_.scale, at.h * box_.scale};
  const int w = DevicePixels(dst.w), h = DevicePixels(dst.h);
  if (w <= 0 || h <= 0) return;  // not a whole pixel (an empty gauge): nothing to show
  const PreparedSizes::Part part = ShownPart(dst, w, h, angle);
  if (part.w <= 0 || part.h <= 0) return;  // wholly off the screen
  const PreparedSizes::Tint tint{Byte(color.r), Byte(color.g), Byte(color.b)};
  const Picture p = PictureOn(ctx_, tex, CacheSlot(mode_), w, h, static_cast<SDL_RendererFlip>(flip), part, tint);
  if (!p.texture) return;
  const PreparedSizes::Tint drawn = p.tinted ? PreparedSizes::Tint{} : tint;
  Placed placed{p.texture, {}, dst.x, dst.y, dst.w, dst.h, angle, p.ready ? 0 : flip,
                drawn.r, drawn.g, drawn.b, Byte(color.a), true, p.ready};
  if (p.ready) {
    // On the nearest whole pixel, where a GPU's filter puts it: SDL's software renderer would
    // drop the fraction, a pixel up and left of it at worst.
    placed.x = std::round(placed.x) + static_cast<float>(p.part.x);
    placed.y = std::round(placed.y) + static_cast<float>(p.part.y);
    placed.w = static_cast<float>(p.part.w);
    placed.h = static_cast<float>(p.part.h);
    if (angle == 0) {
      // Only the part where any pixel shows: a sprite's see-through margin costs as much to
      // blend as what shows, and its changes would compose the margin again.
      if (p.content.w <= 0 || p.content.h <= 0) return;
      placed.part = {p.content.x, p.content.y, p.content.w, p.content.h};
      placed.x += static_cast<float>(p.content.x);
      placed.y += static_cast<float>(p.content.y);
      placed.w = static_cast<float>(p.content.w);
      placed.h = static_cast<float>(p.content.h);
    }
  }
  // Blending an opaque picture changes no pixel and costs most of a frame on a software renderer.
  placed.blend = !(p.opaque && placed.a == 255);
  if (!composed_) {
    frame_.push_back(placed);
    return;
  }
  // Drawn after a capture put the frame on the output: straight on top.
  Put(placed);
  shown_.push_back(placed);
  dirty_.Add(Bounds(placed.x, placed.y, placed.w, placed.h, placed.angle));
}

void SdlRenderer::Put(const Placed& p) {
  SDL_Renderer* r = ctx_->renderer;
  SDL_SetTextureColorMod(p.texture, p.r, p.g, p.b);
  SDL_SetTextureAlphaMod(p.texture, p.a);
  SDL_SetTextureBlendMode(p.texture, p.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_FRect dst{p.x, p.y, p.w, p.h};
  const SDL_Rect part{p.part.x, p.part.y, p.part.w, p.part.h};
  if (p.part.w > 0) SDL_RenderCopyF(r, p.texture, &part, &dst);
  else if (p.angle == 0 && p.flip == 0) SDL_RenderCopyF(r, p.texture, nullptr, &dst);
  else SDL_RenderCopyExF(r, p.texture, nullptr, &dst, p.angle, nullptr, static_cast<SDL_RendererFlip>(p.flip));
}

// Repaints one place from the bottom up, in drawing order. Unchanged pictures touching it are
// drawn too, since blending needs what lies beneath; the clip keeps pixels outside it as they
// were.
void SdlRenderer::Redraw(const SDL_Rect& where, bool hidden) {
  SDL_Renderer* r = ctx_->renderer;
  SDL_RenderSetClipRect(r, &where);
  if (!hidden) {
    SDL_SetRenderDrawColor(r, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
    SDL_RenderFillRect(r, &where);
  }
  for (const Placed& p : frame_) {
    const SDL_Rect b = Bounds(p.x, p.y, p.w, p.h, p.angle);
    if (SDL_HasIntersection(&b, &where)) Put(p);
  }
}

void SdlRenderer::Compose() {
  if (composed_) return;
  composed_ = true;
  SDL_Renderer* r = ctx_->renderer;
  const SDL_Rect inside{area_.x, area_.y, area_.w, area_.h};
  const bool hidden = !frame_.empty() && Hides(frame_.front());
  dirty_.Reset(inside);
  if (!retains_ || whole_only_ || shown_view_ != ctx_->view || shown_made_ != ctx_->pictures_made || frame_.size() != shown_.size() ||
      hidden != shown_hidden_ || (!hidden && !(clear_ == shown_clear_)))
    dirty_.MarkAll();
  for (size_t i = 0; i < frame_.size() && !dirty_.all(); ++i) {
    const Placed& now = frame_[i];
    const Placed& before = shown_[i];
    if (!now.exact) dirty_.MarkAll();  // a picture scaled as it is drawn: clipping would shift its pixels
    if (now == before) continue;
    dirty_.Add(Bounds(now.x, now.y, now.w, now.h, now.angle));
    dirty_.Add(Bounds(before.x, before.y, before.w, before.h, before.angle));
  }
  if (dirty_.all()) {
    ++whole_;
    if (ctx_->window || ctx_->canvas) {
      // Black bars where the output's shape is not the screen's.
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      const SDL_Rect bars[] = {{0, 0, area_.x, out_h_},
                               {area_.x + area_.w, 0, out_w_ - area_.x - area_.w, out_h_},
                               {area_.x, 0, area_.w, area_.y},
                               {area_.x, area_.y + area_.h, area_.w, out_h_ - area_.y - area_.h}};
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
    }
    Redraw(inside, hidden);
  } else {
    // Each place drawn at once: SDL's queue of draws then never holds more than a whole frame's,
    // which the first whole frame made room for, so a frame of many changed places asks SDL for
    // no memory.
    for (const SDL_Rect& where : dirty_) {
      Redraw(where, hidden);
      SDL_RenderFlush(r);
    }
  }
  SDL_RenderSetClipRect(r, &inside);
  std::swap(frame_, shown_);
  shown_view_ = ctx_->view;
  shown_made_ = ctx_->pictures_made;
  shown_hidden_ = hidden;
  shown_clear_ = clear_;
}

void SdlRenderer::DrawSprite(const Texture& tex, float cx, float cy, float w, float h, float angle,
                             bool flip_x, bool flip_y, Color color) {
  const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  Draw(tex, {cx - w / 2, cy - h / 2, w, h}, angle, flip, color);
}

void SdlRenderer::DrawGui(const Texture& tex, Rect r, Color color) {
  Draw(tex, {r.left, r.top, r.width, r.height}, 0, SDL_FLIP_NONE, color);
}

bool SdlRenderer::Capture(const std::string& png_path, std::string& error) {
  Compose();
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
  if (!ok) error = SDL_GetError();
  if (shot != read) SDL_FreeSurface(shot);
  SDL_FreeSurface(read);
  return ok;
}

void SdlRenderer::PresentWindow() {
  SDL_Renderer* r = ctx_->renderer;
  presented_ = 0;
  if (retains_ && !dirty_.all() && !lost_) {
    int count = 0;
    for (const SDL_Rect& where : dirty_) presented_ += 1LL * where.w * where.h, ++count;
    SDL_RenderFlush(r);
    if (count == 0 || SDL_UpdateWindowSurfaceRects(ctx_->window, dirty_.begin(), count) == 0) return;
  }
  lost_ = false;
  presented_ = 1LL * out_w_ * out_h_;
  SDL_RenderPresent(r);
}

void SdlRenderer::Present() {
  Compose();
  if (ctx_->canvas) ctx_->canvas->Put(ctx_->renderer, dirty_);
  else if (ctx_->window) PresentWindow();
}

}  // namespace engine
