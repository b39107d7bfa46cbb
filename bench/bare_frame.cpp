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

// Multiplies a 32-bit surface's colour (not its alpha) by r, g, b in place, as SDL's colour mod does.
void Tint(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
  if (r == 255 && g == 255 && b == 255) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 pr, pg, pb, pa;
      SDL_GetRGBA(row[x], s->format, &pr, &pg, &pb, &pa);
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(pr * r / 255), static_cast<Uint8>(pg * g / 255),
                           static_cast<Uint8>(pb * b / 255), pa);
    }
  }
}

// The picture at w x h, mirrored as asked and tinted by r, g, b, as a texture in the frame's
// format (with alpha when it has any).
SDL_Texture* Prepare(SDL_Renderer* renderer, SDL_Surface* argb, int w, int h, bool flip_x, bool flip_y,
                     Uint8 r, Uint8 g, Uint8 b, Uint32 frame_format, bool opaque) {
  SDL_Surface* sized = argb;
  if (w != argb->w || h != argb->h) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, argb->format->format);
    if (!sized || SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) return nullptr;
  } else if (flip_x || flip_y || r != 255 || g != 255 || b != 255) {
    sized = SDL_DuplicateSurface(argb);
  }
  Mirror(sized, flip_x, flip_y);
  Tint(sized, r, g, b);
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

namespace {

void WriteCall(std::ostream& out, const DrawCall& c) {
  out << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << ' ' << c.angle << ' ' << c.flip_x << ' ' << c.flip_y << ' '
      << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << ' ' << c.file << '\n';
}

bool ReadCall(const std::string& line, DrawCall& c) {
  std::istringstream words(line);
  words >> c.x >> c.y >> c.w >> c.h >> c.angle >> c.flip_x >> c.flip_y >> c.r >> c.g >> c.b >> c.a >> std::ws;
  std::getline(words, c.file);
  return words || words.eof();
}

}  // namespace

bool WriteTape(const std::string& path, const std::vector<DrawCall>& tape) {
  std::ofstream out(path);
  out.precision(9);
  for (const DrawCall& c : tape) WriteCall(out, c);
  return static_cast<bool>(out);
}

bool ReadTape(const std::string& path, std::vector<DrawCall>& tape) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    DrawCall c;
    if (!ReadCall(line, c)) return false;
    tape.push_back(c);
  }
  return static_cast<bool>(in) || in.eof();
}

bool WriteFrames(const std::string& path, const std::vector<std::vector<DrawCall>>& frames) {
  std::ofstream out(path);
  out.precision(9);
  for (const auto& tape : frames) {
    for (const DrawCall& c : tape) WriteCall(out, c);
    out << '\n';
  }
  return static_cast<bool>(out);
}

bool ReadFrames(const std::string& path, std::vector<std::vector<DrawCall>>& frames) {
  std::ifstream in(path);
  std::vector<DrawCall> tape;
  for (std::string line; std::getline(in, line);) {
    DrawCall c;
    if (line.empty()) frames.push_back(std::move(tape)), tape.clear();
    else if (!ReadCall(line, c)) return false;
    else tape.push_back(c);
  }
  return (static_cast<bool>(in) || in.eof()) && tape.empty() && !frames.empty();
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
                     const std::vector<std::vector<DrawCall>>& frames, bool prepare_tints)
    : renderer_(renderer) {
  area_ = {static_cast<int>(std::lround(place.left)), static_cast<int>(std::lround(place.top)),
           static_cast<int>(std::lround(static_cast<float>(screen_w) * place.scale)),
           static_cast<int>(std::lround(static_cast<float>(screen_h) * place.scale))};
  struct Decoded {
    SDL_Surface* argb = nullptr;
    bool opaque = false;
  };
  std::map<std::string, Decoded> decoded;
  std::map<std::tuple<std::string, int, int, bool, bool, Uint32>, SDL_Texture*> prepared;
  for (const auto& tape : frames) {
    Frame& frame = frames_.emplace_back();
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
      Uint8 r = Byte(call.r), g = Byte(call.g), b = Byte(call.b);
      const Uint32 tint = prepare_tints ? static_cast<Uint32>(r) << 16 | g << 8 | b : 0xffffff;
      SDL_Texture*& texture = prepared[{call.file, w, h, call.flip_x, call.flip_y, tint}];
      if (!texture) {
        texture = Prepare(renderer_, d.argb, w, h, call.flip_x, call.flip_y, tint >> 16, tint >> 8 & 0xff,
                          tint & 0xff, frame_format, d.opaque);
        if (!texture) {
          error_ = "cannot prepare " + call.file + ": " + SDL_GetError();
          continue;
        }
        textures_.push_back(texture);
        decoded_bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
      }
      if (prepare_tints) r = g = b = 255;
      const Uint8 a = Byte(call.a);
      // On the nearest whole pixel, as the game places a prepared picture (SDL would drop the fraction).
      frame.ops.push_back({texture, {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)},
                           call.angle, r, g, b, a, d.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
    }
    if (frame.ops.empty()) continue;
    const Op& first = frame.ops.front();
    frame.clear = !(first.blend == SDL_BLENDMODE_NONE && first.angle == 0 && first.dst.x <= static_cast<float>(area_.x) &&
                    first.dst.y <= static_cast<float>(area_.y) &&
                    first.dst.x + first.dst.w >= static_cast<float>(area_.x + area_.w) &&
                    first.dst.y + first.dst.h >= static_cast<float>(area_.y + area_.h));
  }
  for (auto& [file, d] : decoded) SDL_FreeSurface(d.argb);
}

BareFrame::~BareFrame() {
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
}

void BareFrame::Draw(size_t n) {
  SDL_RenderSetClipRect(renderer_, &area_);
  const Frame& frame = frames_[n % frames_.size()];
  if (frame.clear) SDL_RenderFillRect(renderer_, &area_);
  for (const Op& op : frame.ops) {
    SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
    SDL_SetTextureAlphaMod(op.texture, op.a);
    SDL_SetTextureBlendMode(op.texture, op.blend);
    if (op.angle == 0) SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.dst);
    else SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.dst, op.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace bench
