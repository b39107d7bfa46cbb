// The desktop's settings file: what it keeps, and that damage in it costs one log line.
#include "app/window/window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/files.h"

namespace {

TEST(WindowSettings, KeepsThePlaceAndTheFullScreenAcrossRuns) {
  test::TempDir dir;
  const std::string path = app::WindowSettingsPath(dir.path.string());
  engine::Log::Reset();
  EXPECT_FALSE(app::LoadWindowSettings(path)) << "no file yet";
  EXPECT_TRUE(engine::Log::Recent().empty()) << "a first run is no damage";
  for (const engine::WindowPlacement& p : {engine::WindowPlacement{-1920, 40, 540, 960, true},
                                           engine::WindowPlacement{10, 20, 432, 768, false}}) {
    app::SaveWindowSettings(path, p);
    EXPECT_EQ(app::LoadWindowSettings(path), p);
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(WindowSettings, ADamagedFileIsIgnoredWithOneLine) {
  test::TempDir dir;
  const std::string path = app::WindowSettingsPath(dir.path.string());
  for (const std::string& damaged : std::vector<std::string>{"", "{\"x\": 1", "[1, 2]", "{\"x\":1,\"y\":2,\"width\":3,\"height\":4}",
                              "{\"x\":1,\"y\":2,\"width\":0,\"height\":4,\"fullscreen\":false}",
                              "{\"x\":1,\"y\":2,\"width\":\"3\",\"height\":4,\"fullscreen\":false}",
                              "{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"fullscreen\":1}",
                              "{\"x\":1e30,\"y\":2,\"width\":3,\"height\":4,\"fullscreen\":true}",
                              "{\"x\":1,\"y\":2,\"width\":99999999999,\"height\":4,\"fullscreen\":true}",
                              // Far longer than the file the game writes: refused unread, not parsed.
                              std::string(5000, ' ') + "{\"x\":1,\"y\":2,\"width\":300,\"height\":400,\"fullscreen\":false}"}) {
    test::WriteFile(path, damaged);
    engine::Log::Reset();
    EXPECT_FALSE(app::LoadWindowSettings(path)) << damaged;
    ASSERT_EQ(engine::Log::Recent().size(), 1u) << damaged;
    EXPECT_NE(engine::Log::Recent()[0].find("ignoring"), std::string::npos) << engine::Log::Recent()[0];
  }
}

}  // namespace
