// Allocations: heap allocations per frame over 10,000 frames of autoplay from a fresh store
// (taps, meals, level-ups, food coming back), counted by the program's own operator new.
// Frames that may load (a launch, a level-up, a frame that asks for pictures or sounds) are
// counted apart, and so is what the preference store's own code allocates.
#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "bench/play_tally.h"
#include "bench/watched_store.h"
#include "engine/core/input.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "game/state/data.h"
#include "tests/support/allocation_counter.h"

namespace bench {
namespace {

using game::Data;

constexpr int FRAMES = 10000;

struct Kind {
  int64_t frames = 0, allocations = 0;
  double PerFrame() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0; }
};

void Allocations(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder folder("alloc");
    engine::NullRenderer renderer;
    test::AllocationCounter counter;
    WatchedStore store;
    AutoplayRun run(renderer, folder.path().string());
    PlayTally tally;
    Kind steady, tap, meal, load;
    int64_t store_allocations = 0;
    int launches = 0;
    for (int f = 0; f < FRAMES; ++f) {
      // A new launch's first frame changes the screen; its store is watched from then on.
      const bool launched = run.launches() != launches;
      if (launched) store.Watch(&counter);
      launches = run.launches();
      const size_t loads = engine::Resources::requests();
      const int writes = store.writes(), level = Data::level;
      const size_t in_store = store.allocations(), before = counter.count();
      run.Frame();
      const int64_t made = static_cast<int64_t>(counter.count() - before);
      const int64_t by_store = static_cast<int64_t>(store.allocations() - in_store);
      const bool touched = engine::Input::ButtonDown() || engine::Input::ButtonReleased();
      // A meal writes the store twice: at the meal, and when the slot starts recharging a second later.
      Kind& kind = launched || Data::level != level || engine::Resources::requests() != loads ? load
                   : store.writes() != writes                                                ? meal
                   : touched                                                                 ? tap
                                                                                             : steady;
      ++kind.frames;
      kind.allocations += made - (&kind == &meal ? by_store : 0);
      if (&kind == &meal) store_allocations += by_store;
      tally.After(run.scene());
    }
    const double meals = static_cast<double>(tally.meals);
    state.counters["steady_frames"] = static_cast<double>(steady.frames);
    state.counters["per_steady_frame"] = steady.PerFrame();
    state.counters["tap_frames"] = static_cast<double>(tap.frames);
    state.counters["per_tap_frame"] = tap.PerFrame();
    state.counters["meals"] = meals;
    state.counters["per_meal_outside_store"] = meals ? static_cast<double>(meal.allocations) / meals : 0;
    state.counters["per_meal_in_store"] = meals ? static_cast<double>(store_allocations) / meals : 0;
    state.counters["load_frames"] = static_cast<double>(load.frames);
    state.counters["per_load_frame"] = load.PerFrame();
    state.counters["level_ups"] = static_cast<double>(tally.level_ups);
    state.counters["food_returns"] = static_cast<double>(tally.food_returns);
  }
}

}  // namespace

BENCHMARK(Allocations)->Name("Allocations/10000_frames_of_play")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace bench
