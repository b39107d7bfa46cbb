#include "engine/sdl/sdl_share_sheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/engine/sdl/scoped_env.h"

namespace engine {
namespace {

bool Logged(const std::string& part) {
  for (const std::string& line : Log::Recent())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(SdlShareSheet, PutsTheTextOnTheClipboardAndLogsThePicturesPath) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Log::Reset();
  SdlShareSheet sheet;
  sheet.CreateChooser("Zorbeny! https://store.example #tag", "/data/screenshot.png");
  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "Zorbeny! https://store.example #tag");
  SDL_free(clip);
  EXPECT_TRUE(Logged("'/data/screenshot.png'"));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlShareSheet, WithoutAClipboardTheTextGoesIntoTheLog) {
  // An earlier test in this process may have left video, and so a clipboard, open: this one
  // needs none, so it closes it rather than skip without a word.
  while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Log::Reset();
  SdlShareSheet().CreateChooser("Zorbeny!", "/data/screenshot.png");
  EXPECT_TRUE(Logged("cannot put the text on the clipboard"));
  EXPECT_TRUE(Logged("\"Zorbeny!\" with image '/data/screenshot.png'"));
}

}  // namespace
}  // namespace engine
