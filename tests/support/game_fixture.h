#pragma once
// A whole game process in the test, headless: null renderer, simulated audio,
// a virtual clock, a recording native activity and a temporary data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "app/options.h"
#include "engine/audio/mixer.h"
#include "engine/core/input.h"
#include "engine/device/device.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/device/screen.h"
#include "engine/device/virtual_clock.h"
#include "engine/render/renderer.h"
#include "game/scene/game_setup.h"
#include "tests/support/files.h"

namespace test {

// Answers as a real activity would be asked to; every call is also in Device::native_calls.
struct RecordingActivity : engine::NativeActivity {
  std::vector<engine::NativeCall> calls;
  bool eea = false;
  std::string Call(const std::string& method, const std::vector<std::string>& args) override {
    calls.push_back({method, args});
    return method == "getVersion" ? "9.9" : "";
  }
  bool CallBool(const std::string& method, const std::vector<std::string>& args) override {
    calls.push_back({method, args});
    return method == "isEEA" && eea;
  }
};

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.0f / 60;
  // 2026-06-01 12:00:00 UTC, nine hours ahead locally.
  static constexpr double START_UNIX = 1780315200;

  GameFixture() {
    options.lang = "ja";
    options.data_dir = dir.path.string();
    options.seed = 7;
    options.seed_set = true;
    // A test may read the game's records before its first start: they begin as a fresh process has them.
    game::ResetStatics();
  }
  ~GameFixture() override { game.reset(); }

  void Start() {
    std::string error;
    game = app::GameProcess::Start(options, platform, error);
    ASSERT_NE(game, nullptr) << error;
  }
  // A new process on the same folder; `save` is what a normal exit does, a kill does not.
  void Restart(bool save = true) {
    if (save) game->SaveOnExit();
    game.reset();
    Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(STEP);
      game->Frame(STEP);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s / STEP + 0.5f)); }
  // Screen pixels from the top-left, as a player sees them.
  void Tap(float x, float y) {
    engine::Vector2 p{x, engine::Screen::height - y};
    engine::Input::FeedButton(true, p);
    Frames(1);
    engine::Input::FeedButton(false, p);
    Frames(1);
  }
  engine::Scene& scene() { return game->host().scene(); }

  TempDir dir;
  engine::NullRenderer renderer;
  engine::SimulatedMixer mixer;
  engine::VirtualClock clock{START_UNIX, 9 * 3600};
  RecordingActivity activity;
  engine::LoggingShareSheet share;
  app::Backends platform{renderer, mixer, clock, activity, share, nullptr};
  app::Options options;
  std::unique_ptr<app::GameProcess> game;
};

}  // namespace test
