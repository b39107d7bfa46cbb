// Pictures decoded straight into their textures have SDL_image's pixels, whatever kind of PNG
// they are, and a file that is no picture is refused with a reason.
#include "engine/sdl/png_texture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "tests/engine/sdl/rgba_shot.h"
#include "tests/support/files.h"

namespace engine {
namespace {

// A 7 x 5 picture in libpng's `format`, from RGBA values that every kind can hold closely.
void WritePng(const std::string& path, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 7, image.height = 5;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      for (int v : {x * 36, y * 60, (x + y) % 3 * 120, x == 3 ? 0 : y == 2 ? 128 : 255}) rgba.push_back(static_cast<png_byte>(v));
  if (format & PNG_FORMAT_FLAG_COLORMAP) {
    // One entry a pixel: a palette of 35 colours.
    const int channels = PNG_IMAGE_SAMPLE_CHANNELS(format);
    std::vector<png_byte> map, indices;
    for (size_t i = 0; i < rgba.size(); i += 4) {
      map.insert(map.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + channels);
      indices.push_back(static_cast<png_byte>(i / 4));
    }
    image.format = format;
    image.colormap_entries = 35;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, map.data())) << image.message;
    return;
  }
  // Anything else: libpng converts the RGBA values to the kind asked for as it writes them.
  png_alloc_size_t bytes = 0;
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr));
  std::vector<png_byte> file(bytes);
  ASSERT_TRUE(png_image_write_to_memory(&image, file.data(), &bytes, 0, rgba.data(), 0, nullptr));
  png_image again{};
  again.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&again, file.data(), bytes));
  again.format = format;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(again));
  ASSERT_TRUE(png_image_finish_read(&again, nullptr, pixels.data(), 0, nullptr)) << again.message;
  ASSERT_TRUE(png_image_write_to_file(&again, path.c_str(), 0, pixels.data(), 0, nullptr)) << again.message;
}

// The texture's pixels as RGBA bytes.
std::vector<Uint8> Pixels(SDL_Renderer* renderer, SDL_Texture* texture) {
  int w = 0, h = 0;
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  std::vector<Uint8> out(static_cast<size_t>(w) * h * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  // Where the picture keeps no alpha, the unused byte says nothing.
  if (!SDL_ISPIXELFORMAT_ALPHA(format))
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

TEST(PngTexture, EveryKindOfPngHasSdlImagesPixels) {
  ::test::TempDir scratch;
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.get());
  ASSERT_NE(renderer, nullptr);
  struct Case {
    const char* name;
    png_uint_32 format;
    bool alpha;
  };
  for (const Case& c : {Case{"rgb", PNG_FORMAT_RGB, false}, Case{"rgba", PNG_FORMAT_RGBA, true},
                        Case{"bgra", PNG_FORMAT_BGRA, true}, Case{"gray", PNG_FORMAT_GRAY, false},
                        Case{"gray-alpha", PNG_FORMAT_GA, true}, Case{"palette", PNG_FORMAT_RGB_COLORMAP, false},
                        Case{"palette-alpha", PNG_FORMAT_RGBA_COLORMAP, true},
                        Case{"16-bit", PNG_FORMAT_LINEAR_RGB_ALPHA, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = (scratch.path / (std::string(c.name) + ".png")).string();
    WritePng(path, c.format);
    bool unsupported = true, looked = false;
    std::string error;
    SDL_Texture* direct = DecodePngTexture(
        renderer, path, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
        [&](SDL_Surface* pixels) { return looked = pixels->w == 7 && pixels->h == 5, false; }, unsupported, error);
    ASSERT_NE(direct, nullptr) << error;
    EXPECT_FALSE(unsupported);
    EXPECT_TRUE(looked);
    Uint32 format = 0;
    SDL_QueryTexture(direct, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, c.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Texture* through_sdl_image = SDL_CreateTextureFromSurface(renderer, loaded.get());
    EXPECT_EQ(Pixels(renderer, direct), Pixels(renderer, through_sdl_image));
    SDL_DestroyTexture(direct);
    SDL_DestroyTexture(through_sdl_image);
  }
  SDL_DestroyRenderer(renderer);
}

TEST(PngTexture, AnOpaquePictureWithAlphaIsMadeWithoutAndANonPictureIsRefused) {
  ::test::TempDir scratch;
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.get());
  const std::string path = (scratch.path / "rgba.png").string();
  WritePng(path, PNG_FORMAT_RGBA);
  bool unsupported = false;
  std::string error;
  SDL_Texture* texture = DecodePngTexture(renderer, path, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888,
                                          [](SDL_Surface*) { return true; }, unsupported, error);
  ASSERT_NE(texture, nullptr) << error;
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  EXPECT_EQ(format, SDL_PIXELFORMAT_BGR888);
  SDL_DestroyTexture(texture);

  const std::string broken = (scratch.path / "broken.png").string();
  ::test::WriteFile(broken, "\x89PNG\r\n\x1a\n but nothing after");
  EXPECT_EQ(DecodePngTexture(renderer, broken, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                             [](SDL_Surface*) { return false; }, unsupported, error),
            nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(DecodePngTexture(renderer, path, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_ARGB4444,
                             [](SDL_Surface*) { return false; }, unsupported, error),
            nullptr);
  EXPECT_TRUE(unsupported);
  SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace engine
