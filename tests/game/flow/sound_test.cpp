// Music and effects: fades, the two effects on one source, the click, and the sound switch.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/flow/manager.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

namespace keys = game::keys;

class Sound : public test::FieldGameFixture {
 protected:
  engine::AudioSource& music() { return *game_main().bgm->GetComponent<engine::AudioSource>(); }
  engine::AudioSource& effects() { return *game_main().game_object().GetComponent<engine::AudioSource>(); }
  engine::AudioSource& click() { return *game_main().m->game_object().GetComponent<engine::AudioSource>(); }
  void StartWithPrefs(int volume_off, int pucco_type) {
    Start();
    engine::Prefs::SetInt(keys::VOLUME_OFF, volume_off);
    engine::Prefs::SetInt(keys::PUCCO_TYPE, pucco_type);
    engine::Prefs::Save();
    Restart();
    Frames(1);
  }
};

}  // namespace

TEST_F(Sound, TheLinesTuneFadesInOverHalfASecondAtStart) {
  for (int line : {0, 1}) {
    StartWithPrefs(0, line);
    EXPECT_EQ(music().clip()->path, line == 0 ? "sound/bgm_1" : "sound/bgm_2");
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    Seconds(0.25f);
    EXPECT_GT(music().volume(), 0.6f);
    EXPECT_LT(music().volume(), 1);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(music().volume(), 1);
    game.reset();
  }
}

TEST_F(Sound, StopBgmFadesOutAndLeavesTheSourceStoppedAtFullVolume) {
  StartWithPrefs(0, 0);
  Seconds(1);
  game_main().StartSequence(game_main().StopBGM());
  EXPECT_FLOAT_EQ(music().volume(), 0.9f);
  Seconds(0.3f);
  EXPECT_TRUE(music().IsPlaying());
  EXPECT_LT(music().volume(), 0.8f);
  Seconds(0.3f);
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 1);
}

TEST_F(Sound, AMixSoundRunsOnWhileAttacksRestartAndCutIt) {
  StartWithPrefs(0, 0);
  game_main().PlayMix();
  Frames(6);
  float mixed = effects().played;
  ASSERT_GT(mixed, 0);
  game_main().PlayMix();
  EXPECT_EQ(effects().played, mixed) << "a second mix does not restart the sound";
  EXPECT_TRUE(effects().IsPlaying());

  game_main().PlayAttack();
  EXPECT_EQ(effects().clip()->path, "sound/se_attack");
  EXPECT_EQ(effects().played, 0);
  Frames(3);
  ASSERT_GT(effects().played, 0);
  game_main().PlayAttack();
  EXPECT_EQ(effects().played, 0) << "each attack starts its sound again";
  EXPECT_TRUE(effects().IsPlaying());
}

TEST_F(Sound, TheSoundSwitchSilencesMusicEffectsAndClicks) {
  StartWithPrefs(1, 0);
  Seconds(1);
  EXPECT_FALSE(music().IsPlaying());
  game_main().PlayAttack();
  game_main().PlayMix();
  game_main().PlayClick();
  EXPECT_FALSE(effects().IsPlaying());
  EXPECT_FALSE(click().IsPlaying());
  game_main().StartSequence(game_main().PlayBGM());
  EXPECT_FALSE(music().IsPlaying());

  // Switched back on: each request plays again.
  EXPECT_FALSE(game::Data::ChangeVolume());
  game_main().PlayClick();
  EXPECT_TRUE(click().IsPlaying());
  game_main().StartSequence(game_main().PlayBGM());
  EXPECT_TRUE(music().IsPlaying());
  // And off again: effects stop being started.
  EXPECT_TRUE(game::Data::ChangeVolume());
  game_main().PlayAttack();
  EXPECT_FALSE(effects().IsPlaying());
}
