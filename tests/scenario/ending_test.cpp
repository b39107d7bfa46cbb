// The endings through whole frames: the backdrop, each picture's fade and hold,
// the texts by language, the music of the final endings, the percentage and the
// hand-back, timed from the moment the controller starts the ending.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/assets/textures.h"
#include "game/ending/ending.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
using game::Ending;
namespace keys = game::keys;

// What a player sees and hears in one frame of an ending.
struct Seen {
  bool running;
  int status;
  // An empty string stands for a null slot, so a frame can be recorded before any picture has been
  // loaded.
  std::string picture;  // path of the ending picture slot, empty when none
  float alpha, back_alpha;
  bool ENDING, no_mix;
  bool main_music, ending_music;
  float main_volume, ending_volume;
  // Current value of the percentage's number widget, or -1 while that widget does not exist.
  int per;
};

// One picture of the show: when it starts to fade in and how long it holds at full strength after.
struct Phase {
  const char* picture;
  int status;
  // Both in seconds, `at` counted from the start of the tape. The fades are not part of `hold`: a
  // picture at 9.8 with a hold of 15 is full at 10.6, starts to go at 25.8 and is gone at 26.6.
  float at, hold;
};

// Drives a real game to an ending, records what each frame shows into a tape, then checks the tape
// afterwards. Timings are therefore read from indexes into the tape, and a test has to start
// recording right when the ending begins.
class Endings : public test::FieldGameFixture {
 protected:
  // Seeds the store before the game starts. All four ending keys are written, zeros included, so
  // the percentage the test expects follows from `endings` alone.
  void StartAt(int level, int line, std::array<int, 4> endings, bool sound_off = false) {
    StartWithHerdBack([&] {
      engine::Prefs::SetInt(keys::PUCCO_LEVEL, level);
      // Leaves the gauge exactly one Data::PUCCO_EXP short of the next level, so a single meal is
      // enough to level up.
      engine::Prefs::SetInt(keys::PUCCO_EXP, Data::LEVEL_EXP[level + 1] - Data::PUCCO_EXP);
      engine::Prefs::SetInt(keys::PUCCO_TYPE, line);
      engine::Prefs::SetInt(keys::VOLUME_OFF, sound_off ? 1 : 0);
      for (int e = 0; e < 4; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), endings[e]);
    });
  }
  // A meal fills the gauge at level 5 and the level-up ends at level 6; true once the ending has begun.
  bool EatUpToLevelSix() {
    const int meal = KnockDownReachable();
    // The tap on the food has to wait until the player has finished the attack that knocked it
    // down.
    if (!FramesUntil([&] { return player().state != STATE::ATTACK; }, 120)) return false;
    TapCreature(food(meal));
    return FramesUntil([&] { return game_main().ENDING; }, 15 * 60);
  }
  // Every frame from now on for `seconds`; tape[k] is k frames after now.
  std::vector<Seen> Tape(float seconds) {
    // The state before any frame runs is entry 0; without it each index would be one frame off.
    std::vector<Seen> tape{Now()};
    for (int f = 0; f < static_cast<int>(seconds / STEP); ++f) {
      Frames(1);
      tape.push_back(Now());
    }
    return tape;
  }
  Seen Now() {
    Ending& e = ending();
    const auto& slot = game::Textures::ending;
    const auto& per = game::GuiResources::ending_per_num;
    // Filled by position, so the order here must follow the fields of Seen; several neighbours
    // share a type and a swap would still compile.
    return {e.running,
            e.ending_status,
            slot ? slot->path : "",
            e.color.a,
            e.back_color.a,
            game_main().ENDING,
            game_main().no_mix,
            main_music().IsPlaying(),
            ending_music().IsPlaying(),
            main_music().volume(),
            ending_music().volume(),
            per ? per->current : -1};
  }
  Ending& ending() { return Find<Ending>(); }
  engine::AudioSource& main_music() { return *game_main().bgm->GetComponent<engine::AudioSource>(); }
  engine::AudioSource& ending_music() { return *ending().game_object().GetComponent<engine::AudioSource>(); }

  // Seconds after the start of the first frame from `from` on that shows `seen`; -1 when none does.
  static float FirstTime(const std::vector<Seen>& tape, const std::function<bool(const Seen&)>& seen, float from = 0) {
    // Rounds rather than truncates, because the division can land just under a whole frame and
    // would then start one frame early.
    for (size_t k = static_cast<size_t>(std::lround(from / STEP)); k < tape.size(); ++k)
      if (seen(tape[k])) return static_cast<float>(k) * STEP;
    return -1;
  }
  // Adds up matching frames wherever they lie on the tape; they need not be consecutive.
  static float SecondsOf(const std::vector<Seen>& tape, const std::function<bool(const Seen&)>& seen) {
    int n = 0;
    for (const Seen& s : tape) n += seen(s) ? 1 : 0;
    return static_cast<float>(n) * STEP;
  }

  // The backdrop, every picture with its fades, the percentage and the hand-back.
  static void ExpectShow(const std::vector<Seen>& tape, const std::vector<Phase>& phases, float length, int per_before,
                         int per_after) {
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return s.running; }), 6, FRAME);
    // Sampled a tenth of a second after the start, well inside the first fade step, so rounding at
    // a step's edge cannot change the value read.
    EXPECT_EQ(tape[static_cast<size_t>(6.1f / STEP)].back_alpha, 0.2f);
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return s.back_alpha == 1; }), 6.8f, FRAME);
    EXPECT_NEAR(FirstTime(tape, [&](const Seen& s) { return s.per == per_after; }), 9.8f, FRAME) << "counts at once";
    EXPECT_EQ(tape[static_cast<size_t>(9.7f / STEP)].per, per_before);

    // Collapses the tape into the sequence of pictures that were really visible. Frames with zero
    // alpha or status ENDING_NONE are left out, so a picture that is only loaded does not count,
    // and a repeat is added only after a different one.
    std::vector<std::string> order;
    for (const Seen& s : tape)
      if (s.running && s.alpha > 0 && s.status != Ending::ENDING_NONE && (order.empty() || order.back() != s.picture))
        order.push_back(s.picture);
    // Must be an ASSERT: the loop below indexes `order` by phase. It leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(order.size(), phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
      const Phase& p = phases[i];
      SCOPED_TRACE(p.picture);
      EXPECT_EQ(order[i], p.picture);
      const auto shown = [&](const Seen& s) {
        return s.running && s.status != Ending::ENDING_NONE && s.picture == p.picture && s.alpha > 0;
      };
      const float in = FirstTime(tape, shown);
      EXPECT_NEAR(in, p.at, FRAME);
      // A picture that was not found gives -1, which would turn into a huge index on the next
      // line.
      if (in < 0) continue;
      const Seen& first = tape[static_cast<size_t>(std::lround(in / STEP))];
      EXPECT_EQ(first.status, p.status);
      EXPECT_EQ(first.alpha, 0.2f) << "fades in from 0.2";
      EXPECT_NEAR(FirstTime(tape, [&](const Seen& s) { return shown(s) && s.alpha == 1; }), p.at + 0.8f, FRAME);
      // Full strength lasts the hold plus the last 0.2 s step of the fade in: 15.2 s for a hold of
      // 15.
      EXPECT_NEAR(SecondsOf(tape, [&](const Seen& s) { return shown(s) && s.alpha == 1; }), 0.2f + p.hold, FRAME);
      // Visible time is 0.8 s rising, 0.2 s plus the hold at full, and 0.8 s falling; the fifth
      // step out reaches zero and is no longer seen.
      EXPECT_NEAR(SecondsOf(tape, shown), 1.8f + p.hold, FRAME) << "five steps in, the hold, five steps out";
    }

    const auto over = [](const Seen& s) { return !s.running; };
    // The search starts at 6.5 because the ending is not running during its first six seconds
    // either, and would match at once.
    EXPECT_NEAR(FirstTime(tape, over, 6.5f), length, FRAME);
    const size_t end = static_cast<size_t>(std::lround(length / STEP));
    ASSERT_LT(end, tape.size());
    EXPECT_EQ(tape[end - 1].back_alpha, 1) << "the backdrop vanishes at once, never fades";
    EXPECT_EQ(tape[end - 1].status, Ending::ENDING_NONE);
    // Covers the six seconds before the backdrop too: the field must count as being in an ending
    // from the first entry on.
    for (size_t k = 0; k < end; ++k) {
      ASSERT_TRUE(tape[k].ENDING) << "cleared early at " << k * STEP;
      ASSERT_FALSE(tape[k].no_mix) << k * STEP;
    }
    EXPECT_FALSE(tape[end].ENDING);
    EXPECT_TRUE(tape[end].no_mix);
  }

  // Call it before StartAt. It drops the running game and gives the next one an empty folder, so
  // keys saved by the previous case cannot leak into it.
  void UseLanguage(const char* lang) {
    game.reset();
    folders_.push_back(std::make_unique<test::TempDir>());
    options.data_dir = folders_.back()->path.string();
    options.lang = lang;
  }

  // Every time holds to the frame: a wait of N frames' length takes N frames. The slack is rounding.
  static constexpr float FRAME = 0.5f * STEP;

 private:
  // Keeps each case's folder object alive until the fixture goes.
  std::vector<std::unique_ptr<test::TempDir>> folders_;
};

}  // namespace

TEST_F(Endings, TheFirstEndingAfterTheRiseToLevelSixShowsItsTextsByLanguageAndHandsBack) {
  struct Case {
    const char* lang;
    std::vector<Phase> phases;
    // Seconds until the show stops running, 12.8 after the last text starts to appear: 28.8 + 12.8
    // = 41.6 in Japanese, 38.8 + 12.8 = 51.6 in English.
    float length;
  };
  const Case cases[] = {
      {"ja",
       {{"img/a_ending/ending_desc_1", Ending::ENDING_DESC, 9.8f, 15},
        {"img/a_ending/ending_2", Ending::ENDING_STR, 28.8f, 5}},
       41.6f},
      {"en",
       {{"img/a_ending_en/ending_desc_1", Ending::ENDING_DESC, 9.8f, 15},
        {"img/a_ending_en/ending_4", Ending::ENDING_STR, 28.8f, 5},
        {"img/a_ending_en/ending_2", Ending::ENDING_STR, 38.8f, 5}},
       51.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    UseLanguage(c.lang);
    StartAt(5, 0, {0, 0, 0, 0});
    ASSERT_TRUE(EatUpToLevelSix());
    EXPECT_EQ(Data::level, 6);
    EXPECT_EQ(Data::ending_enabled[0], 1) << "recorded when the ending begins";
    EXPECT_EQ(engine::Prefs::GetInt(keys::EndingEnabled(0)), 1);
    EXPECT_EQ(Data::ending_now, 1);

    // The extra second gives ExpectShow frames past the end, which it needs to check the
    // hand-back.
    const std::vector<Seen> tape = Tape(c.length + 1);
    ExpectShow(tape, c.phases, c.length, 0, 25);
    for (const Seen& s : tape) {
      ASSERT_TRUE(s.main_music) << "the field's music goes on";
      ASSERT_FALSE(s.ending_music);
    }

    // The input is back, but a lying food pucco is no longer eaten.
    const int exp = Data::exp;
    const int down = KnockDownReachable(1);
    TapCreature(food(down));
    // Eating would put the player in STATE::MIX; a full 60 frames without it, and unchanged
    // experience, show that the tap had no effect.
    EXPECT_FALSE(FramesUntil([&] { return player().state == STATE::MIX; }, 60));
    EXPECT_EQ(Data::exp, exp);
  }
}

TEST_F(Endings, TheFinalEndingsShowTheStoryPicturesChangeTheMusicAndTheLastOneReadsDifferently) {
  struct Case {
    const char* what;
    const char* lang;
    int line, ending_type;
    std::array<int, 4> seen_before;
    bool sound_off;
    std::vector<Phase> phases;
    float length;
  };
  // From the first story picture on, each one starts its predecessor's hold plus 5 s later: 30.8
  // to 45.8 after a hold of 10, 90.8 to 100.8 after a hold of 5. The story pictures have the same
  // path in either language; the texts do not.
  const Case cases[] = {
      {"ending 2 in Japanese",
       "ja",
       0,
       2,
       {1, 1, 0, 0},
       false,
       {{"img/a_ending/ending_desc_3", Ending::ENDING_DESC, 9.8f, 15},
        {"img/a_ending/pucco_A_end_1", Ending::ENDING_IMG, 30.8f, 10},
        {"img/a_ending/pucco_A_end_2", Ending::ENDING_IMG, 45.8f, 10},
        {"img/a_ending/pucco_A_end_3", Ending::ENDING_IMG, 60.8f, 10},
        {"img/a_ending/pucco_A_end_4", Ending::ENDING_IMG, 75.8f, 10},
        {"img/a_ending/ending_1", Ending::ENDING_STR, 90.8f, 5},
        {"img/a_ending/ending_2", Ending::ENDING_STR, 100.8f, 5}},
       113.6f},
      {"ending 3 in English completes the set, with the sound off",
       "en",
       1,
       3,
       {1, 1, 1, 0},
       true,
       {{"img/a_ending_en/ending_desc_4", Ending::ENDING_DESC, 9.8f, 15},
        {"img/a_ending/pucco_B_end_1", Ending::ENDING_IMG, 30.8f, 10},
        {"img/a_ending/pucco_B_end_2", Ending::ENDING_IMG, 45.8f, 10},
        {"img/a_ending/pucco_B_end_3", Ending::ENDING_IMG, 60.8f, 10},
        {"img/a_ending/pucco_B_end_4", Ending::ENDING_IMG, 75.8f, 10},
        {"img/a_ending_en/ending_1", Ending::ENDING_STR, 90.8f, 5},
        {"img/a_ending_en/ending_4", Ending::ENDING_STR, 100.8f, 5},
        {"img/a_ending_en/ending_3", Ending::ENDING_STR, 110.8f, 5}},
       123.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseLanguage(c.lang);
    StartAt(5, c.line, c.seen_before, c.sound_off);
    // As the level-up to level 7 does once the rival is beaten.
    game_main().Ending(c.ending_type);
    // Each ending seen is worth 25 percent: two seen before gives 50 rising to 75, three gives 75
    // rising to 100.
    int seen = 0;
    for (int e : c.seen_before) seen += e;

    // Long enough for the ending music's slow fade to end after the screen has gone.
    const std::vector<Seen> tape = Tape(c.length + 7);
    ExpectShow(tape, c.phases, c.length, 25 * seen, 25 * (seen + 1));
    EXPECT_EQ(Data::ending_enabled[c.ending_type], 1);

    const auto ending_music = [](const Seen& s) { return s.ending_music; };
    const float fade_out = c.length - 2.8f;
    // Searching from 30 skips the fade in, which runs from 28.8 to 29.3 and could pass through the
    // same volume.
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return s.ending_volume == 0.9f; }, 30), fade_out, FRAME)
        << "the ending music fades out whatever the sound switch says";
    EXPECT_EQ(tape.back().ending_volume, 1) << "and ends with its volume restored";
    EXPECT_FALSE(tape.back().ending_music);
    if (c.sound_off) {
      EXPECT_EQ(FirstTime(tape, ending_music), -1);
      EXPECT_EQ(FirstTime(tape, [](const Seen& s) { return s.main_music; }), -1);
      // With the sound off neither music plays, so there are no start or stop times left to check.
      continue;
    }
    EXPECT_TRUE(tape.front().main_music);
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return s.main_volume == 0.9f; }, 1), 25.8f, FRAME)
        << "the field's music fades out as the description starts to go";
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return !s.main_music; }), 26.3f, FRAME);
    EXPECT_NEAR(FirstTime(tape, ending_music), 28.8f, FRAME);
    EXPECT_EQ(tape[static_cast<size_t>(28.85f / STEP)].ending_volume, 0.5f);
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return s.ending_music && s.ending_volume == 1; }), 29.3f, FRAME);
    // Starts at 29, once the music is playing; from the beginning of the tape the silence before
    // 28.8 would match.
    EXPECT_NEAR(FirstTime(tape, [](const Seen& s) { return !s.ending_music; }, 29), fade_out + 8.6f, FRAME)
        << "the music plays through the whole show and fades out after it";
    EXPECT_FALSE(tape.back().main_music) << "the field's music stays off after a final ending";
  }
}

// The ending is stored when it begins, not when it finishes, so a restart in the middle must find
// it counted and the field already handed back.
TEST_F(Endings, AGameKilledDuringItsEndingKeepsTheEndingAndDoesNotPlayItAgain) {
  StartAt(5, 0, {0, 0, 0, 0});
  ASSERT_TRUE(EatUpToLevelSix());
  // Twenty seconds in, the description is at full strength (10.6 to 25.8), so the show is cut off
  // well before its hand-back.
  Seconds(20);
  ASSERT_TRUE(ending().running);
  Restart(false);

  Frames(1);
  EXPECT_EQ(Data::level, 6);
  EXPECT_EQ(Data::ending_enabled[0], 1);
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_FALSE(game_main().ENDING);
  EXPECT_TRUE(game_main().no_mix);
  EXPECT_EQ(game::GuiResources::ending_per_num->current, 25);
  // A replay would be running six seconds after its start, so fifteen seconds is long enough to
  // catch one.
  Seconds(15);
  EXPECT_FALSE(ending().running);
}
