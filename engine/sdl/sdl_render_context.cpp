#include "engine/sdl/sdl_render_context.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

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
  SDL_Surface* pixels = IMG_Load(tex.file.c_str());
  if (pixels) {
    cached->texture = SDL_CreateTextureFromSurface(ctx->renderer, pixels);
    SDL_FreeSurface(pixels);
  }
  if (!cached->texture) {
    Log::Write("render: cannot decode '" + tex.file + "': " + SDL_GetError());
    return cached;
  }
  SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(cached->texture, SDL_ScaleModeLinear);
  return cached;
}

}  // namespace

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
