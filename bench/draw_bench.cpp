// Drawing: a frame of a steady field on SDL's software renderer against SDL alone drawing the same
// taped frame whole from pictures prepared at the size they are shown, in turn, offscreen (at the
// screen's size) and in a window of SDL's dummy video driver (at the window's), on each of three
// screen sizes. The game's frames are timed as it draws them (only where they changed) and composed
// whole, the like of the bare frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/draw_tape.h"
#include "bench/game_run.h"
#include "bench/samples.h"
#include "engine/sdl/sdl_renderer.h"

namespace bench {
namespace {

// Share of the pixels whose colour differs by more than rounding between two pictures.
double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
  SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  size_t differ = 0, total = 0;
  if (x && y && x->w == y->w && x->h == y->h) {
    for (int row = 0; row < x->h; ++row) {
      const Uint8* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
      const Uint8* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
      for (int i = 0; i < x->w; ++i, ++total)
        for (int c = 0; c < 3; ++c)
          if (std::abs(p[4 * i + c] - q[4 * i + c]) > 2) {
            ++differ;
            break;
          }
    }
  }
  SDL_FreeSurface(x);
  SDL_FreeSurface(y);
  return total ? static_cast<double>(differ) / static_cast<double>(total) : 1;
}

// A steady field: the herd walking, the player's pucco wandering, the HUD over it.
struct Field {
  ScratchFolder folder{"draw"};
  TapingRenderer taping;
  GameRun run;
  Field(engine::Renderer& renderer, int w, int h) : taping(renderer), run(taping, folder.path().string(), w, h) {
    run.HerdBack();
    taping.TapeNextFrame();
    run.Frames(1);
  }
};

struct Timings {
  Samples game, whole, bare;
};

void Report(benchmark::State& state, const Timings& t, double differing, int out_w, int out_h) {
  state.counters["game_ms"] = t.game.Median() * 1e3;
  state.counters["game_whole_ms"] = t.whole.Median() * 1e3;
  state.counters["game_whole_p90_ms"] = t.whole.Quantile(0.9) * 1e3;
  state.counters["bare_ms"] = t.bare.Median() * 1e3;
  state.counters["ratio"] = t.whole.Median() / t.bare.Median();
  state.counters["ratio_as_drawn"] = t.game.Median() / t.bare.Median();
  state.counters["differing_px"] = differing;
  state.counters["output_w"] = out_w;
  state.counters["output_h"] = out_h;
}

// Times the game's frame as drawn, one composed whole and the bare frame in turn, so all see the same machine.
void Alternate(benchmark::State& state, engine::SdlRenderer& sdl, GameRun& run, BareFrame& bare, Timings& t) {
  for (auto _ : state) {
    const double t0 = Now();
    run.Frames(1);
    const double t1 = Now();
    sdl.ComposeWholeFrames(true);
    run.Frames(1);
    sdl.ComposeWholeFrames(false);
    const double t2 = Now();
    bare.Draw();
    const double t3 = Now();
    t.game.Add(t1 - t0);
    t.whole.Add(t2 - t1);
    t.bare.Add(t3 - t2);
    state.SetIterationTime(t1 - t0);
  }
}

void DrawOffscreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::string error;
  auto sdl = engine::SdlRenderer::OpenOffscreen(w, h, error);
  Field field(*sdl, w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    BareFrame bare(renderer, surface->format->format, w, h, {}, field.taping.tape());
    if (!bare.error().empty()) return state.SkipWithError(bare.error().c_str());
    const std::string shot = field.folder / "game.png";
    sdl->Capture(shot, error);  // still the taped frame
    bare.Draw();
    double differing = 1;
    if (SDL_Surface* game_pixels = IMG_Load(shot.c_str())) {
      differing = DifferingShare(game_pixels, surface);
      SDL_FreeSurface(game_pixels);
    }
    Timings t;
    Alternate(state, *sdl, field.run, bare, t);
    Report(state, t, differing, w, h);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void DrawWindow(benchmark::State& state) {
  const int screen_w = static_cast<int>(state.range(0)), screen_h = static_cast<int>(state.range(1));
  std::string error;
  auto sdl = engine::SdlRenderer::OpenWindow("pucco", screen_w, screen_h, nullptr, engine::RendererChoice::Cheapest, error);
  if (!sdl) return state.SkipWithError("no window on the dummy video driver");
  Field field(*sdl, screen_w, screen_h);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl->window(), &w, &h);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  {
    BareFrame bare(renderer, SDL_GetWindowPixelFormat(window), screen_w, screen_h,
                   OutputPlace::Fit(w, h, screen_w, screen_h), field.taping.tape());
    if (!bare.error().empty()) return state.SkipWithError(bare.error().c_str());
    bare.Draw();
    const double differing = DifferingShare(SDL_GetWindowSurface(sdl->window()), SDL_GetWindowSurface(window));
    Timings t;
    Alternate(state, *sdl, field.run, bare, t);
    Report(state, t, differing, w, h);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

void ScreenSizes(benchmark::internal::Benchmark* b) {
  b->Args({720, 1280})->Args({1080, 1920})->Args({1440, 2560})->ArgNames({"w", "h"});
}

}  // namespace

BENCHMARK(DrawOffscreen)->Name("Draw/offscreen")->Apply(ScreenSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(DrawWindow)->Name("Draw/window")->Apply(ScreenSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace bench
