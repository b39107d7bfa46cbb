// A renderer's screen capture read back as 32-bit RGBA pixels, for tests that look at what a
// frame drew. Null when the capture or its reading failed (the capture's failure is expected).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/sdl_renderer.h"

namespace engine {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr CaptureRgba(SdlRenderer& r, const std::string& path) {
  std::string error;
  EXPECT_TRUE(r.Capture(path, error)) << error;
  SurfacePtr read(IMG_Load(path.c_str()), SDL_FreeSurface);
  EXPECT_NE(read, nullptr) << IMG_GetError();
  return SurfacePtr(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface);
}

}  // namespace engine
