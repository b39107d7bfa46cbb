#include "engine/sdl/sdl_render_context.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/resources/file_headers.h"

namespace engine {
namespace {

struct CachedTexture {
  std::shared_ptr<SdlRenderContext> owner;
  SDL_Texture* texture = nullptr;  // null: the file could not be decoded
  ~CachedTexture() {
    if (texture && owner->renderer) SDL_DestroyTexture(texture);
  }
};

std::shared_ptr<CachedTexture> Decode(const std::shared_ptr<SdlRenderContext>& ctx,
                                      const Texture& tex) {
  auto cached = std::make_shared<CachedTexture>();
  cached->owner = ctx;
  std::string error;
  SDL_Surface* pixels = LoadPng(tex.file, error);
  if (pixels) {
    cached->texture = SDL_CreateTextureFromSurface(ctx->renderer, pixels);
    if (!cached->texture) error = SDL_GetError();
    SDL_FreeSurface(pixels);
  }
  if (!cached->texture) {
    Log::Write("render: cannot decode '" + tex.file + "': " + error);
    return cached;
  }
  SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(cached->texture, SDL_ScaleModeLinear);
  return cached;
}

}  // namespace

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
  window = nullptr;
  surface = nullptr;
  owns_video = false;
}

SDL_Texture* TextureOn(const std::shared_ptr<SdlRenderContext>& ctx, const Texture& tex, int kind) {
  std::shared_ptr<void>& slot = tex.backend_cache[kind];
  auto* cached = static_cast<CachedTexture*>(slot.get());
  if (!cached || cached->owner != ctx) {
    auto fresh = Decode(ctx, tex);
    cached = fresh.get();
    slot = std::move(fresh);
  }
  return cached->texture;
}

}  // namespace engine
