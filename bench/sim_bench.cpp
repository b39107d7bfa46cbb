// Simulation: headless autoplay plays a whole game from a fresh store to the fourth ending,
// with nothing but taps: how many frames a second the machine runs, and how long it takes.
#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "bench/samples.h"
#include "engine/render/renderer.h"
#include "game/state/data.h"

namespace bench {
namespace {

using game::Data;

// Four games take some five hours of game time: ten is a run that went wrong.
constexpr int64_t FRAME_LIMIT = 60LL * 60 * 60 * 10;

void WholeGame(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder folder("sim");
    engine::NullRenderer renderer;
    AutoplayRun run(renderer, folder.path().string());
    const double start = Now();
    while (Data::ending_enabled[3] == Data::NO && run.frames() < FRAME_LIMIT) run.Frame();
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    int endings = 0;
    for (int e : Data::ending_enabled) endings += e;
    if (endings != Data::ENDING_MAX) state.SkipWithError("autoplay did not reach every ending");
    const auto frames = static_cast<double>(run.frames());
    state.counters["frames"] = frames;
    state.counters["fps"] = frames / seconds;
    state.counters["seconds"] = seconds;
    state.counters["game_minutes"] = frames * BenchPlatform::STEP / 60;
    state.counters["meals"] = Data::total_pucco_count;
    state.counters["taps"] = run.taps();
    state.counters["launches"] = run.launches();
  }
}

}  // namespace

BENCHMARK(WholeGame)->Name("Simulation/fresh_store_to_ending_3")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace bench
