#include "bench/game_run.h"

#include <random>
#include <stdexcept>

#include "engine/core/log.h"

namespace bench {

ScratchFolder::ScratchFolder(const std::string& name) {
  path_ = std::filesystem::path(PUCCO_BENCH_SCRATCH) / (name + "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

GameRun::GameRun(engine::Renderer& renderer, std::string data_dir, uint32_t seed, engine::Mixer* mixer,
                 engine::Renderer* capture)
    : platform_{renderer, mixer ? *mixer : mixer_, clock_, activity_, share_, capture} {
  options_.lang = "en";
  options_.data_dir = std::move(data_dir);
  std::filesystem::create_directories(options_.data_dir);  // as the game's folder lock does
  options_.seed = seed;
  options_.seed_set = true;
  engine::Log::SetSink(nullptr);
  Start();
}

GameRun::~GameRun() { game_.reset(); }

void GameRun::Start() {
  std::string error;
  game_ = app::GameProcess::Start(options_, platform_, error);
  if (!game_) throw std::runtime_error("cannot start the game: " + error);
  if (on_start_) on_start_();
}

void GameRun::Restart(bool save) {
  if (save) game_->SaveOnExit();
  game_.reset();
  Start();
}

void GameRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    clock_.Advance(STEP);
    game_->Frame(STEP);
  }
}

void GameRun::HerdBack() {
  Frames(1);            // the herd charges every slot at its first start
  clock_.Advance(200);  // and every food timer runs out
  Frames(60 * 20);      // the herd is back, the music plays and the pools have warmed up
}

}  // namespace bench
