#include "bench/bare_frame.h"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); }

// A picture shown at its own size is copied, not rescaled.
float Own(float size, int pixels) {
  return std::fabs(size - static_cast<float>(pixels)) < 0.01f ? static_cast<float>(pixels) : size;
}

// The picture in the frame's format (with alpha when it has any), converted straight into the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* pixels, Uint32 frame_format, bool opaque) {
  Uint32 format = frame_format;
  if (!opaque && !SDL_ISPIXELFORMAT_ALPHA(format))
    format = format == SDL_PIXELFORMAT_BGR888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
  void* into = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &into, &pitch) != 0) return texture;
  SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch, format, into, pitch);
  SDL_UnlockTexture(texture);
  return texture;
}

}  // namespace

bool WriteTape(const std::string& path, const std::vector<DrawCall>& tape) {
  std::ofstream out(path);
  out.precision(9);
  for (const DrawCall& c : tape)
    out << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << ' ' << c.angle << ' ' << c.flip_x << ' ' << c.flip_y
        << ' ' << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << ' ' << c.file << '\n';
  return static_cast<bool>(out);
}

bool ReadTape(const std::string& path, std::vector<DrawCall>& tape) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    DrawCall c;
    words >> c.x >> c.y >> c.w >> c.h >> c.angle >> c.flip_x >> c.flip_y >> c.r >> c.g >> c.b >> c.a >> std::ws;
    std::getline(words, c.file);
    if (!words && !words.eof()) return false;
    tape.push_back(c);
  }
  return static_cast<bool>(in) || in.eof();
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

BareFrame::BareFrame(SDL_Renderer* renderer, SDL_Texture* target, Uint32 frame_format, int screen_w,
                     int screen_h, const std::vector<DrawCall>& tape, SDL_Rect window_area)
    : renderer_(renderer), target_(target), window_area_(window_area) {
  std::map<std::string, bool> opaque;
  for (const DrawCall& call : tape) {
    SDL_Texture*& texture = textures_[call.file];
    if (!texture) {
      SDL_Surface* pixels = IMG_Load(call.file.c_str());
      if (pixels) {
        opaque[call.file] = IsOpaque(pixels);
        texture = MakeTexture(renderer_, pixels, frame_format, opaque[call.file]);
        decoded_bytes_ += static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h) * 4;
        SDL_FreeSurface(pixels);
      }
      if (!texture) {
        error_ = "cannot decode " + call.file + ": " + SDL_GetError();
        textures_.erase(call.file);
        continue;
      }
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    int tex_w = 0, tex_h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tex_w, &tex_h);
    const Uint8 a = Byte(call.a);
    SDL_SetTextureBlendMode(texture, opaque[call.file] && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (call.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (call.flip_y ? SDL_FLIP_VERTICAL : 0);
    const float w = Own(call.w, tex_w), h = Own(call.h, tex_h);
    const float cx = call.x + call.w / 2, cy = call.y + call.h / 2;
    ops_.push_back({texture, {cx - w / 2, cy - h / 2, w, h}, call.angle, static_cast<SDL_RendererFlip>(flip),
                    Byte(call.r), Byte(call.g), Byte(call.b), a});
  }
  if (!ops_.empty()) {
    const Op& first = ops_.front();
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(first.texture, &mode);
    clear_ = !(mode == SDL_BLENDMODE_NONE && first.angle == 0 && first.dst.x <= 0 && first.dst.y <= 0 &&
               first.dst.x + first.dst.w >= static_cast<float>(screen_w) &&
               first.dst.y + first.dst.h >= static_cast<float>(screen_h));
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
