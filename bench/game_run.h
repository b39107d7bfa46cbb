#pragma once
// One game process for a benchmark, headless apart from the renderer it is given:
// simulated audio, a virtual clock moved with each frame, a logging activity, and a
// data folder of its own (on the disk, so that saves cost what they cost a player).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_process.h"
#include "engine/audio/mixer.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/headless/virtual_clock.h"
#include "engine/render/renderer.h"

namespace bench {

// A scratch folder under the build tree, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& leaf) const { return (path_ / leaf).string(); }

 private:
  std::filesystem::path path_;
};

class GameRun {
 public:
  static constexpr double STEP = 1.0 / 60;
  // 2026-06-01 12:00:00 UTC, nine hours ahead locally: the clock every benchmark starts from.
  static constexpr double START_UNIX = 1780315200;

  // `mixer` (simulated when null) and `capture` (none when null) as the app would give them.
  explicit GameRun(engine::Renderer& renderer, std::string data_dir, uint32_t seed = 7,
                   engine::Mixer* mixer = nullptr, engine::Renderer* capture = nullptr);
  ~GameRun();
  // A new game process on the same folder; `save` is what a normal exit does.
  void Start();
  void Restart(bool save = true);
  void Frames(int n);
  // Every food timer long over and the herd walking again.
  void HerdBack();
  engine::Scene& scene() { return game_->host().scene(); }
  // Runs after every start of a game process, the first one included.
  void OnStart(std::function<void()> hook) {
    on_start_ = std::move(hook);
    on_start_();
  }
  engine::VirtualClock& clock() { return clock_; }
  app::GameProcess& process() { return *game_; }

 private:
  engine::SimulatedMixer mixer_;
  engine::VirtualClock clock_{START_UNIX, 9 * 3600};
  engine::LoggingNativeActivity activity_;
  engine::LoggingShareSheet share_;
  app::Platform platform_;
  app::Options options_;
  std::unique_ptr<app::GameProcess> game_;
  std::function<void()> on_start_;
};

}  // namespace bench
