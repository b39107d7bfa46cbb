// Saving: 1,000 meals of autoplay on the disk, and what each frame waits on the preference store,
// against a bare SQLite commit of one row on the same settings (WAL, synchronous FULL, a log
// written back every 32 pages) in the
// same folder, one after each frame that saved, so both see the same disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <string>

#include "bench/game_run.h"
#include "bench/play_tally.h"
#include "bench/samples.h"
#include "bench/watched_store.h"
#include "engine/render/renderer.h"

namespace bench {
namespace {

constexpr int MEALS = 1000;
constexpr double WAIT_GOAL = 0.002;
constexpr std::chrono::milliseconds IDLE{1};

// One row committed by SQLite alone, as the store commits: WAL, a synced log written back every 32 pages.
class BareCommit {
 public:
  explicit BareCommit(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK ||
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 32;"
                     "CREATE TABLE IF NOT EXISTS t(key TEXT PRIMARY KEY, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "REPLACE INTO t VALUES('k', ?1)", -1, &write_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("bare SQLite: ") + sqlite3_errmsg(db_));
  }
  ~BareCommit() {
    sqlite3_finalize(write_);
    sqlite3_close(db_);
  }
  BareCommit(const BareCommit&) = delete;
  BareCommit& operator=(const BareCommit&) = delete;
  // Seconds one commit of one row took.
  double Commit(int value) {
    const double start = Now();
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_int(write_, 1, value);
    sqlite3_step(write_);
    sqlite3_reset(write_);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return Now() - start;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
};

void Saving(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder folder("save");
    BareCommit bare(folder / "bare.db");
    engine::NullRenderer renderer;
    WatchedStore store;
    AutoplayRun run(renderer, folder.path().string());
    PlayTally tally;
    int launches = 0;
    Samples saving_frames, commits, bare_commits, pair_ratios;
    int over_goal = 0, bare_over_goal = 0;
    const int saves_before = store.saves();
    while (tally.meals < MEALS) {
      if (run.launches() != launches) store.Watch(nullptr);
      launches = run.launches();
      const double waited = store.seconds(), committing = store.save_seconds();
      const int saves = store.saves();
      run.Frame();
      tally.After(run.scene());
      if (store.saves() == saves) continue;
      const double frame_wait = store.seconds() - waited;
      saving_frames.Add(frame_wait);
      commits.Add(store.save_seconds() - committing);
      over_goal += frame_wait > WAIT_GOAL;
      // A flush right after another is faster: both commits come after the disk was idle a while.
      std::this_thread::sleep_for(IDLE);
      const double bare_took = bare.Commit(saves);
      bare_commits.Add(bare_took);
      bare_over_goal += bare_took > WAIT_GOAL;
      pair_ratios.Add(frame_wait / bare_took);
      std::this_thread::sleep_for(IDLE);
    }
    state.SetIterationTime(saving_frames.Sum());
    state.counters["meals"] = static_cast<double>(tally.meals);
    state.counters["commits_per_meal"] = static_cast<double>(store.saves() - saves_before) / MEALS;
    state.counters["frame_wait_ms"] = saving_frames.Median() * 1e3;
    state.counters["frame_wait_p90_ms"] = saving_frames.Quantile(0.9) * 1e3;
    state.counters["frame_wait_max_ms"] = saving_frames.Max() * 1e3;
    state.counters["frames_over_2ms"] = over_goal;
    state.counters["commit_ms"] = commits.Median() * 1e3;
    state.counters["bare_commit_ms"] = bare_commits.Median() * 1e3;
    state.counters["bare_commit_p90_ms"] = bare_commits.Quantile(0.9) * 1e3;
    state.counters["bare_commit_max_ms"] = bare_commits.Max() * 1e3;
    state.counters["bare_commits_over_2ms"] = bare_over_goal;
    // Each frame against the bare commit right after it: the disk's slow spells hit both.
    state.counters["ratio"] = pair_ratios.Median();
  }
}

}  // namespace

BENCHMARK(Saving)->Name("Saving/1000_meals")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace bench
