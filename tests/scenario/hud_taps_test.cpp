// Taps on the main screen's HUD land where the layout puts each picture: every
// icon answers inside its rectangle and nothing answers in the gaps, the
// question's buttons count their taps, and meals move the energy bar.
#include <gtest/gtest.h>

#include "app/automation/state_json.h"
#include "engine/audio/audio_source.h"
#include "engine/sdl/sdl_events.h"
#include "game/flow/manager.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
using G = game::GuiResources;
namespace keys = game::keys;

class HudTaps : public test::FieldGameFixture {
 protected:
  void StartWith(int level, int ending_now) {
    Start();
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, level);
    engine::Prefs::SetInt(keys::ENDING_NOW, ending_now);
    engine::Prefs::Save();
    Restart();
    Frames(2);
  }
  // The centre of a 1080 x 1920 layout rectangle, as the player aims at the picture.
  void TapCentre(float left, float top, float width, float height) {
    Tap(left + 0.5f * width, top + 0.5f * height);
    Frames(1);
  }
  bool MusicPlaying() { return game_main().bgm->GetComponent<engine::AudioSource>()->IsPlaying(); }
  bool Clicked() { return game_main().m->game_object().GetComponent<engine::AudioSource>()->IsPlaying(); }

  static constexpr float ICON_TOP = 1920 - 199.872f;  // the bottom row stands on the banner band
};

}  // namespace

TEST_F(HudTaps, TheVolumeIconAnswersInsideItsPictureAndNotInTheGaps) {
  StartWith(0, 0);
  ASSERT_TRUE(MusicPlaying());
  TapCentre(150.375f, ICON_TOP - 114.75f, 138.375f, 114.75f);
  EXPECT_EQ(Data::volume_off, 1);
  EXPECT_FALSE(MusicPlaying());
  // The gap between the volume and cross-promotion icons, and the band under the icons.
  Tap(294, ICON_TOP - 40);
  Tap(220, ICON_TOP + 20);
  EXPECT_EQ(Data::volume_off, 1);
  Tap(150.5f, ICON_TOP - 1);  // the picture's corner still counts
  EXPECT_EQ(Data::volume_off, 0);
  Seconds(0.2f);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(HudTaps, TheBookIconClicksAndTheHudWaitsUntilTheBookCloses) {
  StartWith(1, 0);
  TapCentre(928.125f, ICON_TOP - 151.875f, 151.875f, 151.875f);  // the book's icon
  EXPECT_TRUE(Clicked());
  EXPECT_FALSE(game_main().running);
  TapCentre(150.375f, ICON_TOP - 114.75f, 138.375f, 114.75f);
  EXPECT_EQ(Data::volume_off, 0);  // the book has the input
  TapCentre(192.81f, 1529.96f, 183.77f, 126.06f);  // its back button
  TapCentre(150.375f, ICON_TOP - 114.75f, 138.375f, 114.75f);
  EXPECT_EQ(Data::volume_off, 1);
}

TEST_F(HudTaps, TheRetryQuestionOpensOnlyAfterAnEndingAndItsButtonsCountTaps) {
  StartWith(0, 0);
  const float retry_left = 776.25f, retry_top = ICON_TOP - 151.875f;
  TapCentre(retry_left, retry_top, 151.875f, 151.875f);
  EXPECT_FALSE(game_main().TOUCH_RETRY);  // no ending decided yet

  StartWith(0, 1);
  TapCentre(retry_left, retry_top, 151.875f, 151.875f);
  ASSERT_TRUE(game_main().TOUCH_RETRY);
  const engine::Rect yes = G::query_yes->rect, no = G::query_no->rect;
  TapCentre(yes.left, yes.top, yes.width, yes.height);
  EXPECT_EQ(game_main().touch_count, 1);  // the first "yes" only counts
  EXPECT_TRUE(game_main().TOUCH_RETRY);
  Tap(0.5f * (yes.left + yes.width + no.left), yes.top + 10);  // between the buttons
  EXPECT_EQ(game_main().touch_count, 1);
  TapCentre(no.left, no.top, no.width, no.height);
  EXPECT_FALSE(game_main().TOUCH_RETRY);  // "no" closes at once
  EXPECT_EQ(Data::game_turn, 0);
  EXPECT_FALSE(engine::Device::quit_requested);

  // Reopened after a "yes" and a "no": the count starts again, so one "yes" is not enough.
  TapCentre(retry_left, retry_top, 151.875f, 151.875f);
  ASSERT_TRUE(game_main().TOUCH_RETRY);
  TapCentre(yes.left, yes.top, yes.width, yes.height);
  EXPECT_EQ(Data::game_turn, 0);
  EXPECT_TRUE(game_main().TOUCH_RETRY);
  Tap(yes.left + yes.width - 1, yes.top + yes.height - 1);  // its far corner
  EXPECT_EQ(Data::game_turn, 1);  // the second "yes" starts the next play-through
  Seconds(0.6f);
  EXPECT_TRUE(engine::Device::quit_requested);
}

TEST_F(HudTaps, AMealRunsTheEnergyBarAndNumberUpToTheNewExperience) {
  StartWithHerdBack();
  ASSERT_TRUE(G::energy_gauge && G::energy_num);
  EXPECT_FLOAT_EQ(G::energy_gauge->next_gauge, 0);
  const int i = KnockDownReachable();
  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
  TapCreature(food(i));
  ASSERT_TRUE(FramesUntil([&] { return Data::exp > 0; }, 60));
  EXPECT_FLOAT_EQ(G::energy_gauge->next_gauge, static_cast<float>(Data::exp));
  EXPECT_EQ(G::energy_num->next_number, Data::exp);
  EXPECT_FLOAT_EQ(G::energy_gauge->limit, G::energy_gauge->LIMIT_WIDTH * Data::exp / 30);

  const nlohmann::json state = app::BuildState(scene());
  const nlohmann::json& gui = state["GuiResources"];
  EXPECT_EQ(gui["tweet"], (nlohmann::json{12, 1920 - 199.872f - 114.75f, 138.375f, 114.75f}));
  EXPECT_EQ(gui["scr_w"], 1080);
  EXPECT_EQ(gui["pad"], 24);
  EXPECT_FALSE(gui.contains("book_back"));  // only filled slots
}

// A click reaches the game where it was made: through the window's events, a click on the
// icon's outermost pixels answers and one a pixel outside does not, on all four sides.
TEST_F(HudTaps, AClickOnTheVolumeIconsOutermostPixelsAnswersAndOneAPixelOutsideDoesNot) {
  StartWith(0, 0);
  ASSERT_TRUE(G::icon_volume);
  const engine::Rect r = G::icon_volume->rect;
  const int left = static_cast<int>(std::ceil(r.left)), top = static_cast<int>(std::ceil(r.top));
  const int right = static_cast<int>(std::ceil(r.left + r.width)) - 1;  // the last pixel inside
  const int bottom = static_cast<int>(std::ceil(r.top + r.height)) - 1;
  const int mid_x = (left + right) / 2, mid_y = (top + bottom) / 2;
  struct Click {
    const char* where;
    int x, y;  // window pixels from the top-left, the window as big as the screen
    bool answers;
  };
  const Click clicks[] = {
      {"left edge", left, mid_y, true},      {"left of it", left - 1, mid_y, false},
      {"top edge", mid_x, top, true},        {"above it", mid_x, top - 1, false},
      {"right edge", right, mid_y, true},    {"right of it", right + 1, mid_y, false},
      {"bottom edge", mid_x, bottom, true},  {"below it", mid_x, bottom + 1, false},
  };
  engine::SdlEvents events;
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.where);
    const int volume_off = Data::volume_off;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = c.x;
      e.button.y = c.y;
      events.Feed(e, 1080, 1920, 1080, 1920);
      Frames(1);
    }
    EXPECT_EQ(Data::volume_off != volume_off, c.answers);
  }
}

// An ending plays over the whole screen and nothing under it answers: not the book, the volume,
// the share, nor the retry question that its icon would open, even tapped twice where "yes" lies.
TEST_F(HudTaps, WhileAnEndingPlaysTheHudTakesNoInput) {
  StartWith(1, 0);
  game_main().Ending(0);
  ASSERT_TRUE(game_main().ENDING);
  Seconds(12);  // the backdrop is up and the ending's first picture in
  G::StartQuery();  // where the retry question's buttons would lie
  const engine::Rect yes = G::query_yes->rect;
  const float retry_left = 776.25f, retry_top = ICON_TOP - 151.875f;
  TapCentre(928.125f, ICON_TOP - 151.875f, 151.875f, 151.875f);  // the book's icon
  TapCentre(150.375f, ICON_TOP - 114.75f, 138.375f, 114.75f);    // the volume
  TapCentre(12, ICON_TOP - 114.75f, 138.375f, 114.75f);          // the share
  TapCentre(retry_left, retry_top, 151.875f, 151.875f);
  for (int i = 0; i < 2; ++i) TapCentre(yes.left, yes.top, yes.width, yes.height);
  EXPECT_EQ(game_main().book, nullptr);
  EXPECT_EQ(Data::volume_off, 0);
  EXPECT_FALSE(game_main().image_save);
  EXPECT_TRUE(share.shares.empty());
  EXPECT_FALSE(game_main().TOUCH_RETRY);
  EXPECT_EQ(Data::game_turn, 0);
  Seconds(1);
  EXPECT_FALSE(engine::Device::quit_requested);
  EXPECT_TRUE(game_main().ENDING) << "the ending plays on";

  // Once it is over the HUD answers again.
  ASSERT_TRUE(FramesUntil([&] { return !game_main().ENDING; }, 60 * 60));
  TapCentre(150.375f, ICON_TOP - 114.75f, 138.375f, 114.75f);
  EXPECT_EQ(Data::volume_off, 1);
}
