// The share flow: a fresh capture in the data folder, the text and the picture to
// the share sheet, and its two five-second limits.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

// Writes a small file for each capture, as a renderer that draws pixels would.
struct FileCaptureRenderer final : engine::Renderer {
  int captures = 0;
  void BeginFrame(int, int, engine::Color) override {}
  void DrawSprite(const engine::Texture&, float, float, float, float, float, bool, bool, engine::Color) override {}
  void DrawGui(const engine::Texture&, engine::Rect, engine::Color) override {}
  bool Capture(const std::string& path, std::string&) override {
    ++captures;
    std::ofstream(path, std::ios::binary) << "new capture";
    return true;
  }
  void Present() override {}
  bool draws_pixels() const override { return true; }
};

class Share : public test::FieldGameFixture {
 protected:
  std::string ShotPath() { return (dir.path / "screenshot.png").string(); }
  void StartShare() {
    Start();
    Frames(1);
    game_main().StartSequence(game_main().Share());
  }
  static bool Logged(const std::string& part) {
    for (const std::string& line : engine::Log::Recent())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  FileCaptureRenderer capturer;
};

}  // namespace

TEST_F(Share, AFreshCaptureInTheDataFolderGoesToTheShareSheetWithTheText) {
  platform.capture_renderer = &capturer;
  test::WriteFile(ShotPath(), "last week's capture");
  StartShare();
  EXPECT_TRUE(game_main().image_save);
  ASSERT_TRUE(FramesUntil([&] { return !game_main().image_save; }, 10));
  EXPECT_EQ(capturer.captures, 1);
  EXPECT_EQ(Read(ShotPath()), "new capture");
  ASSERT_EQ(share.shares.size(), 1u);
  EXPECT_EQ(share.shares[0].text, game::Data::GetTweetStr());
  EXPECT_EQ(share.shares[0].image_path, ShotPath());
  EXPECT_TRUE(Logged("[SHARE] time=0 : " + ShotPath() + " False"));
  EXPECT_TRUE(Logged("[SHARE] : " + share.shares[0].text));
}

TEST_F(Share, AnOldCaptureThatWillNotGoCancelsTheShareAfterFiveSeconds) {
  platform.capture_renderer = &capturer;
  StartShare();
  // Something keeps writing the old file back.
  for (int i = 0; i < 5 * 60 + 10 && game_main().image_save; ++i) {
    test::WriteFile(ShotPath(), "stuck");
    Frames(1);
  }
  EXPECT_FALSE(game_main().image_save);
  EXPECT_TRUE(Logged("[SHARE] Timeover Failed"));
  EXPECT_FALSE(Logged("[SHARE] time="));
  EXPECT_EQ(capturer.captures, 0);
  EXPECT_TRUE(share.shares.empty());
  EXPECT_EQ(Read(ShotPath()), "stuck");
}

// Each five-second limit ends in the very frame five seconds after the frame that started its
// clock, at any frame rate: a capture that never appears is shared then, an old capture that
// will not go cancels the share then.
TEST_F(Share, EachFiveSecondLimitEndsInItsExactFrameAtAnyFrameRate) {
  for (int hz : {60, 30, 25, 24, 50, 144}) {
    SCOPED_TRACE(testing::Message() << hz << " frames a second");
    const float step = 1.0f / static_cast<float>(hz);
    const auto frames = [&](int n, bool keep_old) {
      for (int i = 0; i < n; ++i) {
        if (keep_old) test::WriteFile(ShotPath(), "stuck");
        clock.Advance(step);
        game->Frame(step);
      }
    };
    // This renderer makes no pixels, so no capture is ever written. It is asked for in the
    // second frame of the share, whose clock starts there.
    platform.capture_renderer = nullptr;
    StartShare();
    frames(1 + 5 * hz, false);
    EXPECT_TRUE(game_main().image_save) << "shared a frame early";
    EXPECT_TRUE(share.shares.empty());
    frames(1, false);
    EXPECT_FALSE(game_main().image_save) << "still waiting a frame late";
    ASSERT_EQ(share.shares.size(), 1u);
    EXPECT_EQ(share.shares[0].image_path, ShotPath());
    game.reset();
    share.shares.clear();

    // Something keeps writing the old file back; the first frame of the share starts the clock.
    platform.capture_renderer = &capturer;
    StartShare();
    frames(5 * hz, true);
    EXPECT_TRUE(game_main().image_save) << "given up a frame early";
    frames(1, true);
    EXPECT_FALSE(game_main().image_save) << "still waiting a frame late";
    EXPECT_TRUE(Logged("[SHARE] Timeover Failed"));
    EXPECT_TRUE(share.shares.empty());
    game.reset();
    engine::Log::Reset();
  }
}

TEST_F(Share, WithDebugAdsTheTextIsLoggedAndNoShareSheetOpens) {
  platform.capture_renderer = &capturer;
  Start();
  game_main().debug_ads = true;
  Frames(1);
  game_main().StartSequence(game_main().Share());
  ASSERT_TRUE(FramesUntil([&] { return !game_main().image_save; }, 10));
  EXPECT_EQ(capturer.captures, 1);
  EXPECT_TRUE(Logged("[SHARE] : " + game::Data::GetTweetStr()));
  EXPECT_TRUE(share.shares.empty());
}
