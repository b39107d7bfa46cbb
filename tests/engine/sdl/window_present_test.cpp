// A window that keeps its pixels is sent only the places a frame changed; the whole window goes
// after a frame composed whole, and after the window system lost what it showed (uncovered,
// shown again).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"

namespace engine {
namespace {

void WritePicture(const std::string& path, int size, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, rgba >> 16 & 255, rgba >> 8 & 255, rgba & 255));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

TEST(WindowPresent, SendsOnlyThePlacesThatChanged) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ::test::TempDir scratch;
  Texture ground, walker;
  ground.file = (scratch.path / "ground.png").string();
  walker.file = (scratch.path / "walker.png").string();
  ground.width = ground.height = 50;
  walker.width = walker.height = 10;
  WritePicture(ground.file, 50, 0x336633ff);
  WritePicture(walker.file, 10, 0xcc2222ff);
  std::string error;
  auto window = SdlRenderer::OpenWindow("test", 200, 200, nullptr, RendererChoice::Software, error);
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window->window(), &w, &h);
  const long long whole = 1LL * w * h;
  auto frame = [&](float walker_x) {
    window->BeginFrame(200, 200, {0, 0, 0, 1});
    window->DrawSprite(ground, 100, 100, 200, 200, 0, false, false, {});
    window->DrawSprite(walker, walker_x, 50, 20, 20, 0, false, false, {});
    window->Present();
    return window->pixels_presented();
  };
  EXPECT_EQ(frame(40), whole) << "the first frame";
  frame(40);  // the copies prepared at the size shown, in place
  // A step of the walker: its old and new places, a pixel's margin round them.
  const long long step = frame(44);
  EXPECT_GT(step, 20 * 20);
  EXPECT_LE(step, 28 * 24) << "of " << whole;
  EXPECT_EQ(frame(44), 0) << "nothing changed";
  struct Case {
    Uint8 event;
    bool lost;
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_EXPOSED, true}, Case{SDL_WINDOWEVENT_SHOWN, true},
                        Case{SDL_WINDOWEVENT_RESTORED, true}, Case{SDL_WINDOWEVENT_MOVED, false}}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window());
    e.window.event = c.event;
    SDL_PushEvent(&e);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(frame(44), c.lost ? whole : 0) << int{c.event};
  }
}

}  // namespace
}  // namespace engine
