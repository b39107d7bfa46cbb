// Headless runs hold no screen-size surface until a screenshot is asked for.
#include "engine/sdl/offscreen_on_demand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/device.h"
#include "tests/support/files.h"
#include "tests/support/test_host.h"

namespace engine {
namespace {

TEST(OffscreenOnDemand, OpensWithTheFirstScreenshotAndWritesIt) {
  test::TempDir dir;
  OffscreenOnDemand offscreen(108, 192);
  test::TestHost h;
  h.host->SetCaptureRenderer(&offscreen);
  h.Frames(30);
  EXPECT_FALSE(offscreen.opened()) << "no screenshot was asked for";
  const auto shot = dir.path / "shot.png";
  Device::CaptureScreenshot(shot.string());
  h.Frames(1);
  EXPECT_TRUE(offscreen.opened());
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
}  // namespace engine
