// Start-up: process start to the first presented frame of the game in a window (SDL's dummy
// video driver saves each presented frame; the first file's creation ends the clock), against
// SDL alone initialising video and audio, decoding the pictures of the game's first frame,
// drawing them and presenting once. Starts of the two alternate, on a game saved before.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/child_process.h"
#include "bench/draw_tape.h"
#include "bench/game_run.h"
#include "bench/samples.h"
#include "bench/window_size.h"
#include "engine/sdl/sdl_renderer.h"

namespace bench {
namespace {

constexpr double TIMEOUT = 20;

void StartUp(benchmark::State& state) {
  ScratchFolder folder("start");
  const std::string data = folder / "data", frames = folder / "frames", tape = folder / "first-frame.tape";
  std::filesystem::create_directories(frames);
  {
    // A player's second start: the game was saved once, and its first frame is taped.
    engine::NullRenderer null;
    GameRun(null, data).Frames(60);
    auto offscreen = engine::SdlRenderer::OpenOffscreen(1080, 1920);
    TapingRenderer taping(*offscreen);
    GameRun run(taping, data);
    taping.TapeNextFrame();
    run.Frames(1);
    if (!WriteTape(tape, taping.tape())) return state.SkipWithError("cannot write the tape");
  }
  const SDL_Point window = GameWindowSize();
  const std::vector<std::string> game{PUCCO_EXE, "--lang", "en", "--data-dir", data};
  const std::vector<std::string> bare{BARE_START_EXE, "start", tape, std::to_string(window.x), std::to_string(window.y)};
  Samples game_starts, bare_starts;
  for (auto _ : state) {
    const double g = SecondsToFirstFrame(game, frames, TIMEOUT);
    const double b = SecondsToFirstFrame(bare, frames, TIMEOUT);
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

}  // namespace

BENCHMARK(StartUp)->Name("StartUp/window_to_first_frame")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace bench
