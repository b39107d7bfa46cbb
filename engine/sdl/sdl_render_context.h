#pragma once
// The SDL objects one renderer draws with, and the textures it made from engine images.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

struct Texture;

struct SdlRenderContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen pixels
  // Format of the frame drawn into (the offscreen surface, or the window's frame texture);
  // pictures are kept in it.
  Uint32 frame_format = SDL_PIXELFORMAT_RGBA8888;
  bool owns_video = false;

  SdlRenderContext() = default;
  SdlRenderContext(const SdlRenderContext&) = delete;
  SdlRenderContext& operator=(const SdlRenderContext&) = delete;
  ~SdlRenderContext() { Close(); }
  // Frees the renderer (and with it every texture made on it) while cached textures
  // may still point here; they see a closed context and free nothing.
  void Close();
};

// The pixels of a PNG file, decoded only after its header, read from the same open file, passed
// the size check; null with the reason otherwise. The caller frees the surface.
SDL_Surface* LoadPng(const std::string& file, std::string& error);

// `tex` as a texture of `ctx`, decoded from its file on first use and kept in its cache
// slot `kind`; null when the file cannot be decoded (logged once). `opaque`: whether every
// pixel of the picture is fully opaque, so that drawing it needs no blending.
// Bytes of the pictures decoded for drawing that are held now, and the most ever held at once.
size_t DecodedImageBytes();
size_t DecodedImageBytesPeak();

SDL_Texture* TextureOn(const std::shared_ptr<SdlRenderContext>& ctx, const Texture& tex, int kind, bool& opaque);

}  // namespace engine
