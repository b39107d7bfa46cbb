// Start-up: process start to the first presented frame of the game in a window, against SDL and
// SQLite alone initialising video and audio, opening a store, decoding the pictures of the
// game's first frame, drawing them and presenting once. Starts of the two alternate, on a game
// saved before: on SDL's dummy video driver (which saves each presented frame; the first file's
// creation ends the clock), and on X (the first pixels of the window on Xvfb's screen end it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/child_process.h"
#include "bench/draw_tape.h"
#include "bench/game_run.h"
#include "bench/samples.h"
#include "bench/virtual_display.h"
#include "bench/window_size.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_renderer.h"

namespace bench {
namespace {

constexpr double TIMEOUT = 20;

// SDL's renderer as the game names it when it picks the cheapest on `display` ("software", or
// "opengl" and the like where a GPU draws), asked as the game asks.
std::string GameRendererOn(const VirtualDisplay& display) {
  const std::string display_was = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", display.name().c_str(), 1);
  std::string why;
  engine::GlProbe probe;
  const bool software = engine::CheapestFor(probe.Facts(), why) == engine::RendererChoice::Software;
  display_was.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display_was.c_str(), 1);
  return software ? "software" : "";
}

// A player's second start: the game was saved once, and its first frame is taped.
bool SavedGameAndTape(const std::string& data, const std::string& tape) {
  engine::NullRenderer null;
  GameRun(null, data).Frames(60);
  std::string error;
  auto offscreen = engine::SdlRenderer::OpenOffscreen(1080, 1920, error);
  TapingRenderer taping(*offscreen);
  GameRun run(taping, data);
  taping.TapeNextFrame();
  run.Frames(1);
  return WriteTape(tape, taping.tape());
}

// Starts of the game and of the bare program in turn, each timed by `first` to its first frame.
void Alternate(benchmark::State& state, const std::vector<std::string>& game, const std::vector<std::string>& bare,
               const std::function<double(const std::vector<std::string>&)>& first) {
  Samples game_starts, bare_starts;
  for (auto _ : state) {
    const double g = first(game);
    const double b = first(bare);
    if (g < 0 || b < 0) return state.SkipWithError(g < 0 ? "the game showed no frame" : "bare SDL showed no frame");
    game_starts.Add(g);
    bare_starts.Add(b);
    state.SetIterationTime(g);
  }
  state.counters["game_ms"] = game_starts.Median() * 1e3;
  state.counters["game_max_ms"] = game_starts.Max() * 1e3;
  state.counters["bare_ms"] = bare_starts.Median() * 1e3;
  state.counters["bare_max_ms"] = bare_starts.Max() * 1e3;
  state.counters["ratio"] = game_starts.Median() / bare_starts.Median();
}

void StartUp(benchmark::State& state) {
  ScratchFolder folder("start");
  const std::string data = folder / "data", frames = folder / "frames", tape = folder / "first-frame.tape";
  std::filesystem::create_directories(frames);
  if (!SavedGameAndTape(data, tape)) return state.SkipWithError("cannot write the tape");
  const SDL_Point window = GameWindowSize();
  Alternate(state, {PUCCO_EXE, "--lang", "en", "--data-dir", data},
            {BARE_START_EXE, "start", tape, std::to_string(window.x), std::to_string(window.y)},
            [&](const std::vector<std::string>& argv) { return SecondsToFirstFrame(argv, frames, TIMEOUT); });
}

// The same on X (Xvfb, the screen black until the window's first frame lands in it), the game on
// the renderer it picks by default and the bare program on the one the game picked.
void StartUpOnX(benchmark::State& state) {
  ScratchFolder folder("start-x");
  const std::string data = folder / "data", tape = folder / "first-frame.tape";
  if (!SavedGameAndTape(data, tape)) return state.SkipWithError("cannot write the tape");
  VirtualDisplay display(folder.path().string(), true);
  if (display.name().empty()) return state.SkipWithError("no Xvfb (./bench/run installs it)");
  // The game's window fits on this display whole, at the screen's own size.
  Alternate(state, {PUCCO_EXE, "--lang", "en", "--data-dir", data},
            {BARE_START_EXE, "start", tape, "1080", "1920", GameRendererOn(display)},
            [&](const std::vector<std::string>& argv) {
              return SecondsToFirstPixels(argv, folder.path().string(), display.video(), display.framebuffer(),
                                          VirtualDisplay::WIDTH, VirtualDisplay::HEIGHT, TIMEOUT);
            });
}

}  // namespace

BENCHMARK(StartUp)->Name("StartUp/window_to_first_frame")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(StartUpOnX)->Name("StartUp/window_to_first_frame_on_x")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace bench
