/*
 * Gives each test its own in-memory store and resource folder and points the engine's static
 * records at them. A test calls Start to load the game data and Restart to load it again from the
 * same store, then reads the store's recorded writes or the log. TearDown takes the engine off
 * both before they are destroyed.
 */
#pragma once
// A game process with an in-memory store, a known language and a seeded generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/state/data.h"
#include "tests/game/state/memory_store.h"
#include "tests/support/files.h"

namespace test {

inline constexpr char TEST_STORE_HOST[] = "https://store.example";
inline constexpr char TEST_PACKAGE_ID[] = "org.example.testapp";

class DataTest : public ::testing::Test {
 protected:
  MemoryStore store;
  TempDir res;

  void SetUp() override {
    game::Data::Reset();
    engine::Prefs::Use(&store);
    saved_roots_ = engine::Resources::roots();
    WriteFile(res.path / "config/store_links.json",
              std::string("{\"store_host\": \"") + TEST_STORE_HOST + "\", \"package_id\": \"" + TEST_PACKAGE_ID + "\"}");
    // From here on the temporary folder is the only root, so the store links come from the file
    // just written.
    engine::Resources::SetRoots({res.path.string()});
    engine::Device::language = "ja";
    engine::Random::Seed(7);
    engine::Log::Reset();
  }

  void TearDown() override {
    game::Data::Reset();
    game::Textures::Reset();
    engine::Resources::Reset();
    // The store is a member of this fixture, so the engine must let go of the pointer before the
    // fixture is destroyed.
    engine::Prefs::Use(nullptr);
    engine::Resources::SetRoots(saved_roots_);
    engine::Device::language = "ja";
  }

  // Starts the game process, then forgets what start-up wrote and logged.
  void Start(const std::string& language = "ja") {
    engine::Device::language = language;
    game::Data::Init();
    // Cleared after Init, so the writes and saves a test counts are its own.
    store.ops.clear();
    store.saves = 0;
    engine::Log::Reset();
  }

  // A new process on the same store.
  void Restart() {
    // Drops the data in memory but leaves the store alone, so only saved values survive, as after
    // a real restart.
    game::Data::Reset();
    Start(engine::Device::language);
  }

  static std::vector<std::string> LogLinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : engine::Log::Recent())
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  std::vector<std::string> saved_roots_;
};

}  // namespace test
