// Memory: the peak resident memory of a whole headless game (fresh store to the fourth
// ending) and of a window session, each a process of its own, against the bytes of decoded
// pictures the game held at its most plus a bare SDL process (bare_start) that opens the
// same: nothing for headless runs; video, audio and the window for the
// window. The two game processes are this program run as a child (RunMemoryChild).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/game_run.h"
#include "bench/peak_rss.h"
#include "bench/window_size.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "game/state/data.h"

namespace bench {
namespace {

constexpr int WINDOW_FRAMES = 2400;  // forty seconds of autoplay from a fresh store: the start, the first meals
constexpr double MB = 1024.0 * 1024.0;

// "PEAK_KB DECODED_BYTES" of a child run; false when it printed something else.
bool ReadFigures(const std::string& text, double& peak_kb, double& decoded) {
  std::istringstream in(text);
  return static_cast<bool>(in >> peak_kb >> decoded);
}

void Report(benchmark::State& state, double game_kb, double decoded, double bare_kb) {
  state.counters["game_peak_MB"] = game_kb * 1024 / MB;
  state.counters["decoded_MB"] = decoded / MB;
  state.counters["bare_sdl_MB"] = bare_kb * 1024 / MB;
  state.counters["ratio"] = game_kb * 1024 / (decoded + bare_kb * 1024);
}

void Measure(benchmark::State& state, const std::vector<std::string>& child,
             const std::vector<std::string>& bare) {
  ScratchFolder folder("memory");
  double game_kb = 0, decoded = 0, bare_kb = 0;
  for (auto _ : state) {
    std::vector<std::string> args = child;
    args.push_back(folder / "data");
    if (!ReadFigures(Output(args, folder.path().string()), game_kb, decoded))
      return state.SkipWithError("the game's run printed no figures");
    std::istringstream bare_out(Output(bare, folder.path().string()));
    if (!(bare_out >> bare_kb)) return state.SkipWithError("bare SDL printed no figure");
  }
  Report(state, game_kb, decoded, bare_kb);
}

void Headless(benchmark::State& state) {
  Measure(state, {SelfExe(), "--child=headless-game"}, {BARE_START_EXE, "idle"});
}

void Window(benchmark::State& state) {
  const SDL_Point window = GameWindowSize();
  Measure(state, {SelfExe(), "--child=window-session"},
          {BARE_START_EXE, "window", std::to_string(window.x), std::to_string(window.y)});
}

}  // namespace

int RunMemoryChild(const std::string& mode, const std::string& data_dir) {
  if (mode == "headless-game") {
    // As `pucco --headless --autoplay` runs: null renderer, simulated audio, screenshots made on demand.
    engine::NullRenderer renderer;
    AutoplayRun run(renderer, data_dir);
    while (game::Data::ending_enabled[3] == game::Data::NO) run.Frame();
  } else if (mode == "window-session") {
    auto window = engine::SdlRenderer::OpenWindow("pucco", 1080, 1920);
    if (!window) return 1;
    engine::SdlMixer mixer;
    AutoplayRun run(*window, data_dir, &mixer);
    for (int f = 0; f < WINDOW_FRAMES; ++f) run.Frame();
  } else {
    return 2;
  }
  std::printf("%ld %zu\n", PeakRssKb(), engine::DecodedImageBytesPeak());
  return 0;
}

BENCHMARK(Headless)->Name("Memory/headless_whole_game")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Window)->Name("Memory/window_session")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench
