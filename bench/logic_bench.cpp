// Frame logic: one steady frame of the game's hooks, sequences and GUI pass, headless (the null
// renderer draws nothing), as a share of the 16.7 ms a frame may take at 60 frames a second, in
// parts per million (the goal, 0.05 %, is 500).
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/game_run.h"
#include "bench/samples.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/store/preference_store.h"
#include "game/creatures/pucco_enemy.h"
#include "game/flow/game_main.h"
#include "game/state/data.h"
#include "game/state/data_keys.h"

namespace bench {
namespace {

using game::Data;
namespace keys = game::keys;

constexpr double FRAME_BUDGET = 1.0 / 60;

template <class T>
T& Find(engine::Scene& scene) {
  for (const auto& obj : scene.objects())
    if (auto* c = obj->GetComponent<T>()) return *c;
  std::abort();
}

// Times every frame the benchmark runs after `set_up` has brought the game where it should be;
// `keep` runs between frames (untimed) to hold it there.
void TimeFrames(benchmark::State& state, const std::function<void(GameRun&)>& set_up,
                const std::function<void(GameRun&)>& keep = {}) {
  ScratchFolder folder("logic");
  engine::NullRenderer renderer;
  GameRun run(renderer, folder.path().string());
  set_up(run);
  Samples frames;
  frames.Reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    if (keep) keep(run);
    const double start = Now();
    run.Frames(1);
    const double took = Now() - start;
    frames.Add(took);
    state.SetIterationTime(took);
  }
  state.counters["median_us"] = frames.Median() * 1e6;
  state.counters["p99_us"] = frames.Quantile(0.99) * 1e6;
  state.counters["share_ppm"] = frames.Median() / FRAME_BUDGET * 1e6;
}

void Field(benchmark::State& state) {
  TimeFrames(state, [](GameRun& run) { run.HerdBack(); });
}

// A saved game at level 6 with both level-6 endings seen: the rival walks in and roams.
void Rival(benchmark::State& state) {
  TimeFrames(state, [](GameRun& run) {
    run.Frames(1);
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, 6);
    for (int e : {0, 1}) engine::Prefs::SetInt(keys::EndingEnabled(e), Data::YES);
    engine::Prefs::Save();
    run.Restart();
    run.HerdBack();
    auto& rival = Find<game::PuccoEnemy>(run.scene());
    for (int f = 0; f < 60 * 30 && (!rival.running || rival.appear); ++f) run.Frames(1);
    if (!rival.running || rival.appear) std::abort();
  });
}

// The first ending's slide show, started again whenever it has handed back.
void Ending(benchmark::State& state) {
  const auto start_ending = [](GameRun& run) {
    auto& main = Find<game::GameMain>(run.scene());
    if (!main.ENDING) main.Ending(0);
  };
  TimeFrames(
      state,
      [&](GameRun& run) {
        run.HerdBack();
        start_ending(run);
        run.Frames(60);
      },
      start_ending);
}

}  // namespace

BENCHMARK(Field)->Name("FrameLogic/field")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(Rival)->Name("FrameLogic/rival")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(Ending)->Name("FrameLogic/ending")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace bench
