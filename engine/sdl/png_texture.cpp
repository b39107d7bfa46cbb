#include "engine/sdl/png_texture.h"

#ifndef __EMSCRIPTEN__
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/resources/file_headers.h"

namespace engine {
namespace {

struct ByteOrder {
  Uint32 format;  // with alpha
  bool bgr, alpha_first;
};
// The formats whose bytes lie in memory in an order libpng writes, named by that order.
constexpr ByteOrder ORDERS[] = {{SDL_PIXELFORMAT_RGBA32, false, false},
                                {SDL_PIXELFORMAT_BGRA32, true, false},
                                {SDL_PIXELFORMAT_ARGB32, false, true},
                                {SDL_PIXELFORMAT_ABGR32, true, true}};
// A format without alpha keeps an unused byte where its twin keeps alpha.
constexpr std::pair<Uint32, Uint32> ALPHA_TWINS[] = {{SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
                                                     {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
                                                     {SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_RGBA8888},
                                                     {SDL_PIXELFORMAT_BGRX8888, SDL_PIXELFORMAT_BGRA8888}};

const ByteOrder* OrderOf(Uint32 format) {
  for (auto [without, with] : ALPHA_TWINS)
    if (format == without) format = with;
  for (const ByteOrder& o : ORDERS)
    if (o.format == format) return &o;
  return nullptr;
}

struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[160] = "";
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reader*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", message);
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// The header, and the transforms that give SDL_image's pixels; false on a libpng error. Only
// plain values live between the jump's two ends.
bool Begin(Reader& r, FILE* in, bool& alpha, png_uint_32& w, png_uint_32& h) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, in);
  png_read_info(r.png, r.info);
  int depth = 0, type = 0;
  png_get_IHDR(r.png, r.info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.png, r.info, PNG_INFO_tRNS);
  png_set_strip_16(r.png);
  png_set_packing(r.png);
  png_set_expand(r.png);  // palettes to colours, greys to 8 bits, a transparent colour to alpha
  png_set_gray_to_rgb(r.png);
  png_set_interlace_handling(r.png);
  return true;
}

// The rows into `rows`, four bytes a pixel in `order`; false on a libpng error.
bool Read(Reader& r, const ByteOrder& order, bool alpha, png_uint_32 w, png_bytep* rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  if (order.bgr) png_set_bgr(r.png);
  if (alpha && order.alpha_first) png_set_swap_alpha(r.png);
  if (!alpha) png_set_filler(r.png, 0xff, order.alpha_first ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
  png_read_update_info(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(w) * 4) png_error(r.png, "unexpected row size");
  png_read_image(r.png, rows);
  png_read_end(r.png, nullptr);
  return true;
}

// The same pixels in a texture of `format`.
SDL_Texture* Converted(SDL_Renderer* renderer, const void* pixels, int pitch, Uint32 from, Uint32 format, int w, int h) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* into = nullptr;
  int into_pitch = 0;
  if (texture && SDL_LockTexture(texture, nullptr, &into, &into_pitch) == 0) {
    const int converted = SDL_ConvertPixels(w, h, from, pixels, pitch, format, into, into_pitch);
    SDL_UnlockTexture(texture);
    if (converted == 0) return texture;
  }
  if (texture) SDL_DestroyTexture(texture);
  return nullptr;
}

}  // namespace

SDL_Texture* DecodePngTexture(SDL_Renderer* renderer, const std::string& file, Uint32 without_alpha, Uint32 with_alpha,
                              const std::function<bool(SDL_Surface* pixels)>& opaque, bool& unsupported,
                              std::string& error) {
  const ByteOrder *plain = OrderOf(without_alpha), *blended = OrderOf(with_alpha);
  unsupported = !plain || !blended;
  if (unsupported) return nullptr;
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    error = std::strerror(errno);
    return nullptr;
  }
  unsigned char header[PNG_HEADER_BYTES];
  const size_t got = std::fread(header, 1, sizeof header, in);
  int width = 0, height = 0;
  const bool decodable = CheckPngHeader(header, got, width, height, error);
  Reader r;
  bool alpha = false;
  png_uint_32 w = 0, h = 0;
  SDL_Texture* texture = nullptr;
  std::vector<png_bytep> rows;
  if (decodable && std::fseek(in, 0, SEEK_SET) == 0 &&
      (r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError, OnWarning)) &&
      (r.info = png_create_info_struct(r.png)) && Begin(r, in, alpha, w, h)) {
    const Uint32 format = alpha ? with_alpha : without_alpha;
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(w), static_cast<int>(h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      error = SDL_GetError();
      if (texture) SDL_DestroyTexture(texture);
      texture = nullptr;
    } else {
      rows.resize(h);
      for (png_uint_32 y = 0; y < h; ++y) rows[y] = static_cast<png_bytep>(pixels) + static_cast<size_t>(y) * pitch;
      const bool read = Read(r, alpha ? *blended : *plain, alpha, w, rows.data());
      SDL_Surface* view = read ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(w), static_cast<int>(h), 32,
                                                                     pitch, format)
                               : nullptr;
      SDL_Texture* opaque_copy = nullptr;
      // Copied as plain memory into the frame, where blending would change no pixel.
      if (view && opaque(view) && alpha)
        opaque_copy = Converted(renderer, pixels, pitch, format, without_alpha, static_cast<int>(w), static_cast<int>(h));
      if (view) SDL_FreeSurface(view);
      SDL_UnlockTexture(texture);
      if (opaque_copy) std::swap(texture, opaque_copy);
      if (opaque_copy) SDL_DestroyTexture(opaque_copy);
      if (!read || !view) {
        error = read ? SDL_GetError() : r.message;
        SDL_DestroyTexture(texture);
        texture = nullptr;
      }
    }
  } else if (decodable) {
    error = r.message[0] ? r.message : "cannot be read";
  }
  std::fclose(in);
  return texture;
}

}  // namespace engine
#endif
