#include "bench/draw_tape.h"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace bench {

void TapingRenderer::BeginFrame(int w, int h, engine::Color clear) {
  recording_ = taping_;
  if (recording_) tape_.clear();
  inner_.BeginFrame(w, h, clear);
}

void TapingRenderer::DrawSprite(const engine::Texture& tex, float cx, float cy, float w, float h, float angle,
                                bool flip_x, bool flip_y, engine::Color color) {
  if (recording_) tape_.push_back({tex.file, {cx - w / 2, cy - h / 2, w, h}, angle, flip_x, flip_y, color});
  inner_.DrawSprite(tex, cx, cy, w, h, angle, flip_x, flip_y, color);
}

void TapingRenderer::DrawGui(const engine::Texture& tex, engine::Rect r, engine::Color color) {
  if (recording_) tape_.push_back({tex.file, r, 0, false, false, color});
  inner_.DrawGui(tex, r, color);
}

void TapingRenderer::Present() {
  if (recording_) taping_ = recording_ = false;
  inner_.Present();
}

bool IsOpaque(SDL_Surface* pixels) {
  if (!pixels->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
  bool opaque = rgba != nullptr;
  for (int y = 0; opaque && y < rgba->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; opaque && x < rgba->w; ++x) opaque = row[4 * x + 3] == 255;
  }
  SDL_FreeSurface(rgba);
  return opaque;
}

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

}  // namespace

BareFrame::BareFrame(SDL_Renderer* renderer, SDL_Texture* target, int screen_w, int screen_h,
                     const std::vector<DrawCall>& tape, SDL_Rect window_area)
    : renderer_(renderer), target_(target), window_area_(window_area) {
  std::map<std::string, bool> opaque;
  for (const DrawCall& call : tape) {
    SDL_Texture*& texture = textures_[call.file];
    if (!texture) {
      SDL_Surface* pixels = IMG_Load(call.file.c_str());
      if (!pixels) throw std::runtime_error("bare SDL: cannot decode " + call.file + ": " + IMG_GetError());
      opaque[call.file] = IsOpaque(pixels);
      texture = SDL_CreateTextureFromSurface(renderer_, pixels);
      decoded_bytes_ += static_cast<size_t>(pixels->w) * pixels->h * 4;
      SDL_FreeSurface(pixels);
      if (!texture) throw std::runtime_error(std::string("bare SDL: ") + SDL_GetError());
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    int tex_w = 0, tex_h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tex_w, &tex_h);
    const Uint8 a = Byte(call.color.a);
    SDL_SetTextureBlendMode(texture, opaque[call.file] && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (call.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (call.flip_y ? SDL_FLIP_VERTICAL : 0);
    // A picture shown at its own size is copied, not rescaled.
    const auto own = [](float size, int pixels) {
      return std::fabs(size - static_cast<float>(pixels)) < 0.01f ? static_cast<float>(pixels) : size;
    };
    const float w = own(call.dst.width, tex_w), h = own(call.dst.height, tex_h);
    const float cx = call.dst.left + call.dst.width / 2, cy = call.dst.top + call.dst.height / 2;
    ops_.push_back({texture, {cx - w / 2, cy - h / 2, w, h}, call.angle,
                    static_cast<SDL_RendererFlip>(flip), Byte(call.color.r), Byte(call.color.g), Byte(call.color.b),
                    a});
  }
  // A first picture that is opaque and covers the screen leaves nothing of a clear to see.
  if (!ops_.empty()) {
    const Op& first = ops_.front();
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(first.texture, &mode);
    clear_ = !(mode == SDL_BLENDMODE_NONE && first.angle == 0 && first.dst.x <= 0 && first.dst.y <= 0 &&
               first.dst.x + first.dst.w >= screen_w && first.dst.y + first.dst.h >= screen_h);
  }
}

BareFrame::~BareFrame() {
  for (auto& [file, texture] : textures_) SDL_DestroyTexture(texture);
}

void BareFrame::Draw() {
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  if (clear_) SDL_RenderClear(renderer_);
  for (const Op& op : ops_) {
    SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
    SDL_SetTextureAlphaMod(op.texture, op.a);
    if (op.angle == 0 && op.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.dst);
    else SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.dst, op.angle, nullptr, op.flip);
  }
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, &window_area_);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace bench
