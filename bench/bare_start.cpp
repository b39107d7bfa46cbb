// The baselines of start-up and memory: SDL alone, none of the game's code or libraries.
//   bare_start start TAPE W H   initialises video and audio as the game does, opens a W x H window
//                               with a screen-size frame, decodes and draws the pictures of TAPE,
//                               presents once and waits to be killed
//   bare_start window W H       the same window, frame and audio, nothing drawn; prints its peak
//                               resident kilobytes
//   bare_start idle             prints the peak resident kilobytes of a process that only links SDL
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/peak_rss.h"

namespace {

constexpr int SCREEN_W = 1080, SCREEN_H = 1920;

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;
  Uint32 format = 0;
};

// Video, a window and its frame, then audio, in the game's order.
bool Open(int w, int h, Window& out) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  out.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  out.renderer = out.window ? SDL_CreateRenderer(out.window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  out.format = out.window ? SDL_GetWindowPixelFormat(out.window) : 0;
  out.frame = out.renderer ? SDL_CreateTexture(out.renderer, out.format, SDL_TEXTUREACCESS_TARGET, SCREEN_W, SCREEN_H)
                           : nullptr;
  if (!out.frame) return false;
  SDL_SetTextureScaleMode(out.frame, SDL_ScaleModeLinear);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  return true;
}

int Fail(const char* what) {
  std::fprintf(stderr, "bare_start: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "idle" && argc == 2) {
    std::printf("%ld\n", bench::PeakRssKb());
    return 0;
  }
  if (mode == "window" && argc == 4) {
    Window w;
    if (!Open(std::atoi(argv[2]), std::atoi(argv[3]), w)) return Fail("cannot open a window");
    SDL_RenderPresent(w.renderer);
    std::printf("%ld\n", bench::PeakRssKb());
    return 0;
  }
  if (mode == "start" && argc == 5) {
    std::vector<bench::DrawCall> tape;
    if (!bench::ReadTape(argv[2], tape)) return Fail("cannot read the tape");
    Window w;
    if (!Open(std::atoi(argv[3]), std::atoi(argv[4]), w)) return Fail("cannot open a window");
    bench::BareFrame frame(w.renderer, w.frame, w.format, SCREEN_W, SCREEN_H, tape,
                           {0, 0, std::atoi(argv[3]), std::atoi(argv[4])});
    frame.Draw();
    for (;;) pause();
  }
  std::fprintf(stderr, "usage: bare_start start TAPE W H | window W H | idle\n");
  return 2;
}
