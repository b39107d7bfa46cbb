#include "app/game_process.h"

#include <filesystem>
#include <random>

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/resources/resources.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/sqlite_preference_store.h"
#include "game/scene/game_setup.h"

namespace app {

std::string ResourceRoot() {
  // Next to the executable first (an installed build), then the build tree it came from.
  std::error_code ec;
  // With the error_code overloads a failed lookup does not throw: it falls through to the
  // compiled-in path.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "res";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
  return PUCCO_DEFAULT_RES;
}

std::unique_ptr<GameProcess> GameProcess::Start(const Options& o, const Backends& p, std::string& error) {
  std::unique_ptr<GameProcess> g(new GameProcess());
  g->clock_ = &p.clock;
  g->activity_ = &p.activity;
  g->share_ = &p.share;
  g->host_ = std::make_unique<engine::Host>(p.renderer, p.mixer);
  g->host_->SetCaptureRenderer(p.capture_renderer);

  engine::Device::language = engine::Device::LanguageOf(o.lang);
  engine::Device::platform = o.platform;
  engine::Device::data_folder = o.data_dir;
  engine::Device::clock = &p.clock;
  engine::Device::native_activity = &p.activity;
  engine::Device::share_sheet = &p.share;
  engine::Screen::width = o.screen_width;
  engine::Screen::height = o.screen_height;
  engine::Random::Seed(o.seed_set ? o.seed : std::random_device{}());

  std::vector<std::string> roots;
  if (!o.art_dir.empty()) roots.push_back(o.art_dir);
  roots.push_back(ResourceRoot());
  engine::Resources::SetRoots(roots);

  using Journal = engine::SqlitePreferenceStore::Journal;
  auto store = engine::SqlitePreferenceStore::Open(o.data_dir + "/" + STORE_FILE,
                                                   p.rollback_journal ? Journal::Rollback : Journal::Wal, error);
  if (!store) return nullptr;
  store->KeepLock(engine::DataFolderLock::HeldOn(o.data_dir));
  g->store_ = std::move(store);
  engine::Prefs::Use(g->store_.get());

  game::ResetStatics();
  game::RegisterTemplates();
  engine::Scene& scene = g->host_->scene();
  scene.BeginBuild();
  game::BuildMainScene(scene);
  scene.EndBuild();
  return g;
}

bool GameProcess::SaveOnExit() {
  if (!store_) return true;
  store_->Save();
  return !store_->HoldsUnsaved();
}

GameProcess::~GameProcess() {
  host_.reset();  // the scene goes before the store it may still write to
  // Prefs lets go here because store_ itself is freed only after this body ends.
  if (engine::Prefs::store() == store_.get()) engine::Prefs::Use(nullptr);
  // The backends are not ours: nothing may reach them through the engine once we end.
  using engine::Device;
  if (Device::clock == clock_) Device::clock = nullptr;
  if (Device::native_activity == activity_) Device::native_activity = nullptr;
  if (Device::share_sheet == share_) Device::share_sheet = nullptr;
}

}  // namespace app
