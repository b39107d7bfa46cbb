// The baselines of start-up, memory and the window's CPU: SDL and SQLite alone, none of the
// game's code. RENDERER, where given, is SDL's renderer as the game picked it ("software": the
// window's own pixels); without it, SDL's default.
//   bare_start start TAPE W H [RENDERER]
//                                 initialises video and audio as the game does, opens a W x H window,
//                                 opens a store, decodes the pictures of TAPE, prepares them at the
//                                 size they are shown, draws them, presents once and waits to be killed
//   bare_start window W H [RENDERER]
//                                 the same window, audio and store, the window's frame cleared and
//                                 presented once; prints its peak resident kilobytes
//   bare_start present W H NAME   a W x H window on SDL's renderer NAME ("software": the window's own
//                                 pixels, as the game draws without a GPU) presenting one picture of
//                                 its size 60 times a second; prints "settled" after 2 seconds,
//                                 then "CPU_SECONDS WALL_SECONDS FRAMES NAME" over the next 10
//   bare_start frames TAPE W H NAME  the same window and renderer composing the frames of TAPE in turn,
//                                 each whole, from pictures prepared once at the size and in the
//                                 colour they are drawn (a dimmed field's tint in them); the same figures
//   bare_start idle               opens a store and prints its peak resident kilobytes (SDL linked,
//                                 not started)
#include <SDL.h>
#include <SDL_mixer.h>
#include <sqlite3.h>
#include <sys/resource.h>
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
  Uint32 format = 0;
};

// SDL's renderer flags for RENDERER (the last argument, where there is one).
Uint32 RendererFlags(int argc, char** argv, int at) {
  const std::string name = argc > at ? argv[at] : "";
  if (name.empty()) return SDL_RENDERER_TARGETTEXTURE;
  if (name != "software") return SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
}

// A store as the game keeps one: SQLite in the working folder, its log journal, full syncs, a
// row committed. Left open, as the game's is.
bool OpenStore() {
  sqlite3* db = nullptr;
  return sqlite3_open("bare-store.db", &db) == SQLITE_OK &&
         sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"
                      "BEGIN; INSERT OR REPLACE INTO prefs VALUES('game_turn', 1); COMMIT;",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Video and a window, then audio and the store, in the game's order.
bool Open(int w, int h, Uint32 renderer_flags, Window& out, bool audio = true) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  out.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  out.renderer = out.window ? SDL_CreateRenderer(out.window, -1, renderer_flags) : nullptr;
  out.format = out.window ? SDL_GetWindowPixelFormat(out.window) : 0;
  if (!out.renderer) return false;
  if (audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  return !audio || OpenStore();
}

int Fail(const char* what) {
  std::fprintf(stderr, "bare_start: %s: %s\n", what, SDL_GetError());
  return 1;
}

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A W x H window on SDL's renderer NAME ("software": the window's own pixels, as the game draws
// without a GPU), null when it cannot be opened.
bool OpenOn(int w, int h, const std::string& name, Window& win) {
  const bool software = name == "software";
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return Open(w, h, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, win, false);
}

// Frame `n` drawn and presented 60 times a second: prints "CPU_SECONDS WALL_SECONDS FRAMES NAME"
// over 10 seconds, after 2.
template <class DrawFrame>
int Paced(const Window& win, DrawFrame draw) {
  constexpr double PERIOD = 1.0 / 60;
  double due = Now() + PERIOD;
  size_t n = 0;
  auto frames_for = [&](double seconds) {
    int frames = 0;
    for (const double end = Now() + seconds; Now() < end; ++frames) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      draw(n++);
      const double left = due - Now();
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
      due = left < -PERIOD ? Now() + PERIOD : due + PERIOD;
    }
    return frames;
  };
  frames_for(2);
  std::printf("settled\n");
  std::fflush(stdout);
  const double cpu = CpuSeconds(), start = Now();
  const int frames = frames_for(10);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(win.renderer, &info);
  std::printf("%f %f %d %s\n", CpuSeconds() - cpu, Now() - start, frames, info.name ? info.name : "?");
  return 0;
}

int Present(int w, int h, const std::string& name) {
  Window win;
  if (!OpenOn(w, h, name, win)) return Fail("cannot open a window");
  SDL_Texture* picture = SDL_CreateTexture(win.renderer, win.format, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  if (!picture || SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return Fail("no picture");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<Uint32*>(pixels)[y * pitch / 4 + x] = 0xff000000u | (x * 255 / w) << 16 | (y * 255 / h) << 8;
  SDL_UnlockTexture(picture);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  return Paced(win, [&](size_t) {
    SDL_RenderCopy(win.renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(win.renderer);
  });
}

// The taped frames in turn, each composed whole from pictures prepared once at their size and tint.
int Frames(const std::string& tape_path, int w, int h, const std::string& name) {
  std::vector<std::vector<bench::DrawCall>> tape;
  if (!bench::ReadFrames(tape_path, tape)) return Fail("cannot read the tape");
  Window win;
  if (!OpenOn(w, h, name, win)) return Fail("cannot open a window");
  bench::BareFrame frames(win.renderer, win.format, SCREEN_W, SCREEN_H, bench::OutputPlace::Fit(w, h, SCREEN_W, SCREEN_H),
                          tape, true);
  if (!frames.error().empty()) return std::fprintf(stderr, "bare_start: %s\n", frames.error().c_str()), 1;
  return Paced(win, [&](size_t n) { frames.Draw(n); });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "idle" && argc == 2) {
    if (!OpenStore()) return Fail("cannot open a store");
    std::printf("%ld\n", bench::PeakRssKb());
    return 0;
  }
  if (mode == "window" && (argc == 4 || argc == 5)) {
    Window w;
    if (!Open(std::atoi(argv[2]), std::atoi(argv[3]), RendererFlags(argc, argv, 4), w)) return Fail("cannot open a window");
    // The window's whole frame drawn once, as a program that shows anything in it draws it.
    SDL_SetRenderDrawColor(w.renderer, 40, 120, 60, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderPresent(w.renderer);
    std::printf("%ld\n", bench::PeakRssKb());
    return 0;
  }
  if (mode == "present" && argc == 5) return Present(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  if (mode == "frames" && argc == 6) return Frames(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
  if (mode == "start" && (argc == 5 || argc == 6)) {
    std::vector<bench::DrawCall> tape;
    if (!bench::ReadTape(argv[2], tape)) return Fail("cannot read the tape");
    Window w;
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (!Open(width, height, RendererFlags(argc, argv, 5), w)) return Fail("cannot open a window");
    bench::BareFrame frame(w.renderer, w.format, SCREEN_W, SCREEN_H,
                           bench::OutputPlace::Fit(width, height, SCREEN_W, SCREEN_H), tape);
    frame.Draw();
    for (;;) pause();
  }
  std::fprintf(stderr, "usage: bare_start start TAPE W H [RENDERER] | window W H [RENDERER] | present W H RENDERER | "
                       "frames TAPE W H RENDERER | idle\n");
  return 2;
}
