#pragma once
// The SDL objects one renderer draws with, and the textures it made from engine images.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/canvas_frame.h"
#include "engine/sdl/prepared_sizes.h"

namespace engine {

struct Texture;

struct SdlRenderContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen pixels
  std::unique_ptr<CanvasFrame> canvas;  // the browser's frame on its software renderer, else null
  // Format of the frame drawn into (the offscreen surface, or the window's frame texture);
  // pictures are kept in it.
  Uint32 frame_format = SDL_PIXELFORMAT_RGBA8888;
  bool owns_video = false;
  // Frames begun, and a number that changes with the size pictures are shown at (prepared_sizes.h).
  uint64_t frame = 0;
  int view = 0;
  // Pictures decoded or prepared (or dropped) on it so far: a texture made anew may sit where a
  // freed one was.
  uint64_t pictures_made = 0;
  // Copies made in the first QUICK_FRAMES frames take the nearest pixels and are filtered after
  // them: a browser's software frame, where filtering the field's background at a phone's size
  // was a quarter of a slow phone's first frame.
  bool quick_start = false;
  static constexpr uint64_t QUICK_FRAMES = 2;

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

// Bytes of the pictures decoded or prepared for drawing that are held now, and the most ever held at once.
size_t DecodedImageBytes();
size_t DecodedImageBytesPeak();

struct Picture {
  SDL_Texture* texture = nullptr;  // null when the file cannot be decoded (logged once)
  bool opaque = false;             // every pixel fully opaque: drawing it needs no blending
  bool ready = false;              // already of the size asked and mirrored as asked: a plain copy
  bool tinted = false;             // a ready copy that holds the tint asked: drawn untinted
  // The part of the picture shown w x h that `texture` holds, when it is a ready copy of a part.
  PreparedSizes::Part part;
  SDL_Rect content{};              // the part of `texture` where any pixel shows, in its pixels
};

// `tex` as a texture of `ctx` to be drawn at `w` x `h` device pixels mirrored by `flip`: decoded
// from its file on first use and kept in its `cache_slot`, then a copy prepared at that size
// (prepared_sizes.h) of `part` of it, which is the whole picture unless the output shows less,
// with `tint` in it once the picture has been drawn in that tint a while. When no copy is ready
// the original comes back, to be scaled as it is drawn.
Picture PictureOn(const std::shared_ptr<SdlRenderContext>& ctx, const Texture& tex, size_t cache_slot, int w, int h,
                  SDL_RendererFlip flip, PreparedSizes::Part part, PreparedSizes::Tint tint = {});

}  // namespace engine
