// The field as a player sees it, rendered offscreen through the headless automation.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/files.h"
#include "tests/support/seed.h"

TEST(Screenshot, TheFieldRendersOffscreenAndIsNotBlank) {
  test::TempDir dir;
  const test::TestSeed seed;
  auto shot = dir.path / "field.png";
  test::WriteFile(dir.path / "script", "frames 90\nscreenshot " + shot.string() + "\n");
  std::string cmd = std::string(PUCCO_EXE) + " --headless --lang en --screen 540x960 --seed " + std::to_string(seed.value) + " --data-dir " +
                    (dir.path / "data").string() + " --script " + (dir.path / "script").string() +
                    " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 540);
  EXPECT_EQ(img->h, 960);
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  std::set<int> colours;
  for (int y = 0; y < img->h; y += 8)
    for (int x = 0; x < img->w; x += 8) colours.insert(pixel(x, y));
  EXPECT_GT(colours.size(), 200u);  // a picture, not a cleared frame
  // Sky above, meadow below: blue dominates at the top, green near the bottom.
  int top = pixel(270, 60), bottom = pixel(270, 900);
  EXPECT_GT(top & 0xff, (top >> 16) & 0xff);
  EXPECT_GT((bottom >> 8) & 0xff, bottom & 0xff);
  SDL_FreeSurface(img);
}

// A picture of the user's art over the side limit is refused before decoding: one line names
// its file, the field has no background, and the rest of the game draws as usual.
TEST(Screenshot, AnOversizedPictureOfTheUserArtDrawsNothing) {
  test::TempDir dir;
  const auto art = dir.path / "art", shot = dir.path / "field.png";
  const auto back = art / "img/field_back.png";
  std::filesystem::create_directories(back.parent_path());
  // A real picture one pixel too wide, so that a decoder that is not stopped draws it.
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8193, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(green, nullptr);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(green, back.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(green);
  test::WriteFile(dir.path / "script", "frames 30\nscreenshot " + shot.string() + "\n");
  const auto log = dir.path / "log";
  std::string cmd = std::string(PUCCO_EXE) + " --headless --lang en --screen 540x960 --data-dir " +
                    (dir.path / "data").string() + " --art " + art.string() + " --script " +
                    (dir.path / "script").string() + " > /dev/null 2> " + log.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  std::ifstream in(log);
  int naming = 0;
  for (std::string line; std::getline(in, line);) naming += line.find(back.string()) != std::string::npos;
  EXPECT_EQ(naming, 1);
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  const auto* p = static_cast<const Uint8*>(img->pixels) + 900 * img->pitch + 270 * 4;
  EXPECT_GT(p[2], p[1]) << "the sky shows where the meadow was";
  SDL_FreeSurface(img);
}
