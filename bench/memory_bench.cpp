// Memory: the peak resident memory of a whole headless game (fresh store to the fourth
// ending) and of a window session on X (Xvfb, the renderer the game picks by default), each a
// process of its own, against the bytes of decoded pictures the game held at its most plus a
// bare SDL and SQLite process (bare_start) that opens the same: a store for headless runs;
// video, audio, the store and the window, on the game's renderer, for the window. The two game
// processes are this program run as a child (RunMemoryChild).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/game_run.h"
#include "bench/peak_rss.h"
#include "bench/virtual_display.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_render_context.h"
#include "engine/sdl/sdl_renderer.h"
#include "game/state/data.h"

namespace bench {
namespace {

constexpr int WINDOW_FRAMES = 2400;  // forty seconds of autoplay from a fresh store: the start, the first meals
constexpr double MB = 1024.0 * 1024.0;

// "PEAK_KB DECODED_BYTES [RENDERER W H]" of a child run; false when it printed something else.
struct Figures {
  double peak_kb = 0, decoded = 0;
  std::string renderer;
  int w = 0, h = 0;
};
bool ReadFigures(const std::string& text, Figures& f, bool window) {
  std::istringstream in(text);
  return static_cast<bool>(in >> f.peak_kb >> f.decoded) && (!window || in >> f.renderer >> f.w >> f.h);
}

void Report(benchmark::State& state, double game_kb, double decoded, double bare_kb) {
  state.counters["game_peak_MB"] = game_kb * 1024 / MB;
  state.counters["decoded_MB"] = decoded / MB;
  state.counters["bare_sdl_MB"] = bare_kb * 1024 / MB;
  state.counters["ratio"] = game_kb * 1024 / (decoded + bare_kb * 1024);
}

// The game's child in its scratch folder, then the bare one, which `bare` makes from what the
// game printed; both on `video` (the dummy driver when empty).
void Measure(benchmark::State& state, const std::string& mode, const std::vector<std::string>& video,
             const std::function<std::vector<std::string>(const Figures&)>& bare) {
  ScratchFolder folder("memory");
  Figures game;
  double bare_kb = 0;
  for (auto _ : state) {
    if (!ReadFigures(Output({SelfExe(), "--child=" + mode, folder / "data"}, folder.path().string(), video), game,
                     !video.empty()))
      return state.SkipWithError("the game's run printed no figures");
    std::istringstream bare_out(Output(bare(game), folder.path().string(), video));
    if (!(bare_out >> bare_kb)) return state.SkipWithError("bare SDL printed no figure");
  }
  Report(state, game.peak_kb, game.decoded, bare_kb);
}

void Headless(benchmark::State& state) {
  Measure(state, "headless-game", {}, [](const Figures&) { return std::vector<std::string>{BARE_START_EXE, "idle"}; });
}

void Window(benchmark::State& state) {
  ScratchFolder folder("memory-x");
  VirtualDisplay display(folder.path().string());
  if (display.name().empty()) return state.SkipWithError("no Xvfb (./bench/run installs it)");
  Measure(state, "window-session", display.video(), [](const Figures& game) {
    return std::vector<std::string>{BARE_START_EXE, "window", std::to_string(game.w), std::to_string(game.h), game.renderer};
  });
}

}  // namespace

int RunMemoryChild(const std::string& mode, const std::string& data_dir) {
  if (mode == "headless-game") {
    // As `pucco --headless --autoplay` runs: null renderer, simulated audio, screenshots made on demand.
    engine::NullRenderer renderer;
    AutoplayRun run(renderer, data_dir);
    while (game::Data::ending_enabled[3] == game::Data::NO) run.Frame();
    std::printf("%ld %zu\n", PeakRssKb(), engine::DecodedImageBytesPeak());
  } else if (mode == "window-session") {
    std::string error;
    auto window = engine::SdlRenderer::OpenWindow("pucco", 1080, 1920, nullptr, engine::RendererChoice::Cheapest, error);
    if (!window) return 1;
    engine::SdlMixer mixer;
    AutoplayRun run(*window, data_dir, &mixer);
    for (int f = 0; f < WINDOW_FRAMES; ++f) run.Frame();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(window->window()), &info);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    std::printf("%ld %zu %s %d %d\n", PeakRssKb(), engine::DecodedImageBytesPeak(), info.name ? info.name : "?", w, h);
  } else {
    return 2;
  }
  return 0;
}

BENCHMARK(Headless)->Name("Memory/headless_whole_game")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Window)->Name("Memory/window_session")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench
