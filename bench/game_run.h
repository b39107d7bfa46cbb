#pragma once
// Game processes for the benchmarks, headless apart from the renderer they are given:
// simulated audio unless a mixer is given, a virtual clock moved with each frame, a logging
// activity, and a data folder of their own (on the disk, so saves cost what they cost a
// player). GameRun runs frames of one process; AutoplayRun lets autoplay play, as
// `pucco --headless --autoplay` does, launching the game again after each retry.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/autoplay.h"
#include "app/game_process.h"
#include "engine/audio/mixer.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/device/virtual_clock.h"
#include "engine/render/renderer.h"
#include "engine/sdl/offscreen_on_demand.h"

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

// What a game process of a benchmark runs on.
struct BenchPlatform {
  static constexpr double STEP = 1.0 / 60;
  // 2026-06-01 12:00:00 UTC, nine hours ahead locally: the clock every benchmark starts from.
  static constexpr double START_UNIX = 1780315200;

  // `mixer` (simulated when null) and `capture` (none when null) as the app would give them.
  BenchPlatform(engine::Renderer& renderer, const std::string& data_dir, engine::Mixer* mixer = nullptr,
                engine::Renderer* capture = nullptr);
  engine::SimulatedMixer simulated;
  engine::VirtualClock clock{START_UNIX, 9 * 3600};
  engine::LoggingNativeActivity activity;
  engine::LoggingShareSheet share;
  app::Backends platform;
  app::Options options;
};

class GameRun {
 public:
  static constexpr double STEP = BenchPlatform::STEP;

  // On a screen of `screen_w` x `screen_h`, as --screen gives it.
  explicit GameRun(engine::Renderer& renderer, const std::string& data_dir, int screen_w = 1080, int screen_h = 1920);
  // A new game process on the same folder, after the normal exit's save.
  void Restart();
  void Frames(int n);
  // Every food timer long over and the herd walking again.
  void HerdBack();
  // The status icon tapped: the book opens over the dimmed field. False when it did not.
  bool OpenBook();
  engine::Scene& scene() { return game_->host().scene(); }

 private:
  void Start();
  BenchPlatform p_;
  std::unique_ptr<app::GameProcess> game_;
};

class AutoplayRun {
 public:
  // Screenshots (the share icon takes one) render offscreen, made on demand, as in
  // `pucco --headless`; a renderer that makes pixels takes them itself.
  explicit AutoplayRun(engine::Renderer& renderer, const std::string& data_dir, engine::Mixer* mixer = nullptr);
  // The player's input and one frame; a new launch when the game quit.
  void Frame();
  engine::Scene& scene() { return autoplay_.game().host().scene(); }
  int launches() const { return autoplay_.launches(); }
  int64_t frames() const { return autoplay_.frames(); }
  int taps() { return autoplay_.player().taps(); }

 private:
  engine::OffscreenOnDemand screenshots_{1080, 1920};
  BenchPlatform p_;
  app::Autoplay autoplay_;
};

}  // namespace bench
