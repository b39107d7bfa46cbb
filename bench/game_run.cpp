#include "bench/game_run.h"

#include <random>
#include <stdexcept>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "game/gui/gui_resources.h"

namespace bench {

ScratchFolder::ScratchFolder(const std::string& name) {
  path_ = std::filesystem::path(PUCCO_BENCH_SCRATCH) / (name + "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

BenchPlatform::BenchPlatform(engine::Renderer& renderer, const std::string& data_dir, engine::Mixer* mixer,
                             engine::Renderer* capture)
    : platform{renderer, mixer ? *mixer : simulated, clock, activity, share, capture} {
  options.lang = "en";
  options.data_dir = data_dir;
  options.seed = 7;
  options.seed_set = true;
  std::filesystem::create_directories(data_dir);  // as the game's folder lock does
  engine::Log::SetSink(nullptr);
}

GameRun::GameRun(engine::Renderer& renderer, const std::string& data_dir, int screen_w, int screen_h)
    : p_(renderer, data_dir) {
  p_.options.screen_width = screen_w;
  p_.options.screen_height = screen_h;
  Start();
}

void GameRun::Start() {
  std::string error;
  game_ = app::GameProcess::Start(p_.options, p_.platform, error);
  if (!game_) throw std::runtime_error("cannot start the game: " + error);
}

void GameRun::Restart() {
  game_->SaveOnExit();
  game_.reset();
  Start();
}

void GameRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    p_.clock.Advance(STEP);
    game_->Frame(STEP);
  }
}

void GameRun::HerdBack() {
  Frames(1);              // the herd charges every slot at its first start
  p_.clock.Advance(200);  // and every food timer runs out
  Frames(60 * 20);        // the herd is back, the music plays and the pools have warmed up
}

bool GameRun::OpenBook() {
  const auto& icon = game::GuiResources::icon_status;
  if (!icon) return false;
  const engine::Vector2 at{icon->rect.left + icon->rect.width / 2,
                           static_cast<float>(engine::Screen::height) - (icon->rect.top + icon->rect.height / 2)};
  engine::Input::FeedButton(true, at);
  Frames(1);
  engine::Input::FeedButton(false, at);
  Frames(1);
  return game::GuiResources::book_back.has_value();
}

AutoplayRun::AutoplayRun(engine::Renderer& renderer, const std::string& data_dir, engine::Mixer* mixer)
    : p_(renderer, data_dir, mixer, renderer.draws_pixels() ? nullptr : &screenshots_),
      autoplay_(p_.options, p_.platform, &p_.clock, nullptr) {
  std::string error;
  if (!autoplay_.Start(error)) throw std::runtime_error("cannot start autoplay: " + error);
}

void AutoplayRun::Frame() {
  std::string error;
  if (!autoplay_.Frame(BenchPlatform::STEP, error)) throw std::runtime_error("autoplay stopped: " + error);
}

}  // namespace bench
