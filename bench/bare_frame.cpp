#include "bench/bare_frame.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace bench {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); }

// Whole pixels of a size, as SDL's software renderer counts them.
int Whole(float size) {
  const float r = std::round(size);
  return static_cast<int>(std::fabs(size - r) < 0.01f ? r : size);
}

// Mirrors a 32-bit surface in place.
void Mirror(SDL_Surface* s, bool flip_x, bool flip_y) {
  auto* px = static_cast<Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  if (flip_x)
    for (int y = 0; y < s->h; ++y) std::reverse(px + y * stride, px + y * stride + s->w);
  if (flip_y)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + s->w, px + (s->h - 1 - y) * stride);
}

// The picture at w x h, mirrored as asked, as a texture in the frame's format (with alpha when it has any).
SDL_Texture* Prepare(SDL_Renderer* renderer, SDL_Surface* argb, int w, int h, bool flip_x, bool flip_y,
                     Uint32 frame_format, bool opaque) {
  SDL_Surface* sized = argb;
  if (w != argb->w || h != argb->h) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, argb->format->format);
    if (!sized || SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) return nullptr;
  } else if (flip_x || flip_y) {
    sized = SDL_DuplicateSurface(argb);
  }
  Mirror(sized, flip_x, flip_y);
  Uint32 format = frame_format;
  if (!opaque && !SDL_ISPIXELFORMAT_ALPHA(format))
    format = format == SDL_PIXELFORMAT_BGR888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* into = nullptr;
  int pitch = 0;
  if (texture && SDL_LockTexture(texture, nullptr, &into, &pitch) == 0) {
    SDL_ConvertPixels(w, h, sized->format->format, sized->pixels, sized->pitch, format, into, pitch);
    SDL_UnlockTexture(texture);
  }
  if (sized != argb) SDL_FreeSurface(sized);
  return texture;
}

}  // namespace

OutputPlace OutputPlace::Fit(int out_w, int out_h, int screen_w, int screen_h) {
  const float scale = std::min(static_cast<float>(out_w) / static_cast<float>(screen_w),
                               static_cast<float>(out_h) / static_cast<float>(screen_h));
  return {(static_cast<float>(out_w) - static_cast<float>(screen_w) * scale) / 2,
          (static_cast<float>(out_h) - static_cast<float>(screen_h) * scale) / 2, scale};
}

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

BareFrame::BareFrame(SDL_Renderer* renderer, Uint32 frame_format, int screen_w, int screen_h, OutputPlace place,
                     const std::vector<DrawCall>& tape)
    : renderer_(renderer) {
  area_ = {static_cast<int>(std::lround(place.left)), static_cast<int>(std::lround(place.top)),
           static_cast<int>(std::lround(static_cast<float>(screen_w) * place.scale)),
           static_cast<int>(std::lround(static_cast<float>(screen_h) * place.scale))};
  struct Decoded {
    SDL_Surface* argb = nullptr;
    bool opaque = false;
  };
  std::map<std::string, Decoded> decoded;
  std::map<std::tuple<std::string, int, int, bool, bool>, SDL_Texture*> prepared;
  for (const DrawCall& call : tape) {
    Decoded& d = decoded[call.file];
    if (!d.argb) {
      if (SDL_Surface* pixels = IMG_Load(call.file.c_str())) {
        d.opaque = IsOpaque(pixels);
        d.argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
      }
      if (!d.argb) {
        error_ = "cannot decode " + call.file + ": " + SDL_GetError();
        continue;
      }
    }
    const SDL_FRect dst{place.left + call.x * place.scale, place.top + call.y * place.scale, call.w * place.scale,
                        call.h * place.scale};
    const int w = Whole(dst.w), h = Whole(dst.h);
    if (w <= 0 || h <= 0) continue;
    SDL_Texture*& texture = prepared[{call.file, w, h, call.flip_x, call.flip_y}];
    if (!texture) {
      texture = Prepare(renderer_, d.argb, w, h, call.flip_x, call.flip_y, frame_format, d.opaque);
      if (!texture) {
        error_ = "cannot prepare " + call.file + ": " + SDL_GetError();
        continue;
      }
      textures_.push_back(texture);
      decoded_bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    const Uint8 a = Byte(call.a);
    SDL_SetTextureBlendMode(texture, d.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ops_.push_back({texture, {dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)}, call.angle,
                    Byte(call.r), Byte(call.g), Byte(call.b), a});
  }
  for (auto& [file, d] : decoded) SDL_FreeSurface(d.argb);
  if (!ops_.empty()) {
    const Op& first = ops_.front();
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(first.texture, &mode);
    clear_ = !(mode == SDL_BLENDMODE_NONE && first.angle == 0 && first.dst.x <= static_cast<float>(area_.x) &&
               first.dst.y <= static_cast<float>(area_.y) && first.dst.x + first.dst.w >= static_cast<float>(area_.x + area_.w) &&
               first.dst.y + first.dst.h >= static_cast<float>(area_.y + area_.h));
  }
}

BareFrame::~BareFrame() {
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
}

void BareFrame::Draw() {
  SDL_RenderSetClipRect(renderer_, &area_);
  if (clear_) SDL_RenderFillRect(renderer_, &area_);
  for (const Op& op : ops_) {
    SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
    SDL_SetTextureAlphaMod(op.texture, op.a);
    if (op.angle == 0) SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.dst);
    else SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.dst, op.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace bench
