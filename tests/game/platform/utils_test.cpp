#include "game/platform/utils.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "tests/support/game_fixture.h"

using game::Utils;

namespace {
class UtilsInGame : public test::GameFixture {
 protected:
  void SetUp() override { Start(); }
};
}  // namespace

TEST_F(UtilsInGame, LogStampsTheMillisecondOfTheLocalClock) {
  clock.Advance(0.25 - (START_UNIX - static_cast<long long>(START_UNIX)));
  Utils::Log("hello");
  EXPECT_EQ(engine::Log::Recent().back(), "hello t:250");
  Utils::Log(static_cast<const char*>(nullptr));
  EXPECT_EQ(engine::Log::Recent().back(), " t:250");
  clock.Advance(0.007);
  Utils::Log("x");
  EXPECT_EQ(engine::Log::Recent().back(), "x t:257");
}

TEST_F(UtilsInGame, LoadSpriteOfAMissingNameIsNullAndSilent) {
  size_t lines = engine::Log::Recent().size();
  EXPECT_EQ(Utils::LoadSprite("no_such_picture"), nullptr);
  EXPECT_EQ(engine::Log::Recent().size(), lines);
  EXPECT_EQ(Utils::Alpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(UtilsInGame, FadesStepTheVolumeOnGameTime) {
  auto& obj = scene().Create("music");
  auto& source = obj.AddComponent<engine::AudioSource>();
  source.SetClip(engine::Resources::LoadClip("sound/bgm_1"));
  ASSERT_NE(source.clip(), nullptr);
  source.StartSequence(Utils::Fadein(source));
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(source.volume(), 0.7f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(source.volume(), 1);
  source.StartSequence(Utils::Fadeout(source, 0.2f));
  EXPECT_FLOAT_EQ(source.volume(), 0.9f);
  Seconds(1.9f);
  EXPECT_TRUE(source.IsPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume(), 1);
}
