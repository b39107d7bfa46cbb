#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"

namespace engine {
namespace {

TEST(LoggingNativeActivity, LogsEachCallAndAnswersNothing) {
  Log::Reset();
  LoggingNativeActivity activity;
  EXPECT_EQ(activity.Call("showAd", {"top", "3"}), "");
  EXPECT_FALSE(activity.CallBool("isReady", {}));
  ASSERT_EQ(Log::Recent().size(), 2u);
  // Arguments are joined by a comma and a space; a call without any still gets its brackets.
  EXPECT_EQ(Log::Recent()[0], "native: showAd(top, 3)");
  EXPECT_EQ(Log::Recent()[1], "native: isReady()");
}

TEST(LoggingShareSheet, KeepsAndLogsWhatWasShared) {
  Log::Reset();
  LoggingShareSheet sheet;
  sheet.CreateChooser("I got them all!", "/tmp/shot.png");
  ASSERT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shares[0].text, "I got them all!");
  EXPECT_EQ(sheet.shares[0].image_path, "/tmp/shot.png");
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("I got them all!"), std::string::npos);
  EXPECT_NE(Log::Recent()[0].find("/tmp/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace engine

TEST(LoggingNativeActivityQuit, QuitClosesTheDesktopAppToo) {
  engine::Device::Reset();
  engine::LoggingNativeActivity activity;
  // An ordinary call must leave the quit flag alone.
  activity.Call("showBanner", {});
  EXPECT_FALSE(engine::Device::quit_requested);
  activity.Call("quit", {});
  EXPECT_TRUE(engine::Device::quit_requested);
  // Clears the flag again so that it does not leak into later tests.
  engine::Device::Reset();
}
