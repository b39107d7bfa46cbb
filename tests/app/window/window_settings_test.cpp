// The desktop's settings file: what it keeps, and that damage in it is said in one line.
#include "app/window/window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

TEST(WindowSettings, KeepsThePlaceAndTheFullScreenAcrossRuns) {
  test::TempDir dir;
  const std::string path = app::WindowSettingsPath(dir.path.string());
  std::string error;
  EXPECT_FALSE(app::LoadWindowSettings(path, error)) << "no file yet";
  EXPECT_EQ(error, "") << "a first run is no damage";
  for (const engine::WindowPlacement& p : {engine::WindowPlacement{-1920, 40, 540, 960, true},
                                           engine::WindowPlacement{10, 20, 432, 768, false}}) {
    EXPECT_TRUE(app::SaveWindowSettings(path, p, error)) << error;
    EXPECT_EQ(app::LoadWindowSettings(path, error), p);
    EXPECT_EQ(error, "");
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
    std::string error;
    EXPECT_FALSE(app::LoadWindowSettings(path, error)) << damaged;
    EXPECT_NE(error.find("ignoring"), std::string::npos) << damaged << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
