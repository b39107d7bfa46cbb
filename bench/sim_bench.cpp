// Simulation: a whole game, headless, from a fresh store to the fourth ending, played
// with nothing but taps: how many frames a second the machine runs, and how long it takes.
#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "bench/player.h"
#include "bench/samples.h"
#include "engine/render/renderer.h"
#include "game/state/data.h"

namespace bench {
namespace {

using game::Data;

// Four games: about an hour and a half of game time.
constexpr int64_t FRAME_LIMIT = 60LL * 60 * 60 * 4;

void WholeGame(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder folder("sim");
    engine::NullRenderer renderer;
    GameRun run(renderer, folder.path().string());
    Player player(run);
    int64_t frames = 0;
    const double start = Now();
    for (; Data::ending_enabled[3] == Data::NO && frames < FRAME_LIMIT; ++frames) {
      player.Act();
      run.Frames(1);
    }
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    int endings = 0;
    for (int e : Data::ending_enabled) endings += e;
    if (endings != Data::ENDING_MAX) state.SkipWithError("the player did not reach every ending");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = static_cast<double>(frames) / seconds;
    state.counters["seconds"] = seconds;
    state.counters["game_minutes"] = static_cast<double>(frames) * GameRun::STEP / 60;
    state.counters["meals"] = static_cast<double>(player.tally().meals);
    state.counters["taps"] = static_cast<double>(player.tally().taps);
    state.counters["retries"] = static_cast<double>(player.tally().retries);
  }
}

}  // namespace

BENCHMARK(WholeGame)->Name("Simulation/fresh_store_to_ending_3")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace bench
