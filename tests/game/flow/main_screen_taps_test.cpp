// The HUD's icons and the questions' buttons, each by what the player sees change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "tests/game/flow/hud_fixture.h"

namespace {

using game::Data;
using game::Textures;
namespace keys = game::keys;

class MainScreenTaps : public test::HudFixture {
 protected:
  game::GameMain& gm() { return game_main(); }
  bool QueryShown() { return Shows(Textures::query, G::query); }
  // Every picture the GUI pass draws in the next frame, where and how tinted, in order; the retry
  // icon, which blinks for as long as it shows, is left out.
  std::string GuiFrame() {
    Shows(Textures::query, G::query);
    std::ostringstream s;
    for (const auto& d : recorder.draws)
      if (d.path != Textures::icon_retry->path) s << d.path << " " << d.rect.left << "," << d.rect.top << "," << d.rect.width << "," << d.rect.height << " "
        << d.color.r << "," << d.color.g << "," << d.color.b << "," << d.color.a << "\n";
    return s.str();
  }
  // The first or last question: prepared, then open after the field has darkened.
  void OpenQuestion(bool last) {
    gm().StartSequence(last ? gm().ShowLastQuery() : gm().ShowFirstQuery());
    Seconds(3.3f);
    ASSERT_TRUE(last ? gm().SHOW_LAST_QUERY : gm().SHOW_FIRST_QUERY);
  }
};

}  // namespace

TEST_F(MainScreenTaps, TheFirstRunsDescriptionShowsForTwelveSeconds) {
  Start();
  Frames(1);
  EXPECT_TRUE(Shows(Textures::game_desc, G::game_desc));
  Seconds(11.8f);
  EXPECT_TRUE(Shows(Textures::game_desc, G::game_desc));
  Seconds(0.3f);
  EXPECT_FALSE(Shows(Textures::game_desc, G::game_desc));
}

TEST_F(MainScreenTaps, TwoQuickTapsOnShareStartOneShare) {
  StartWith(0);
  ASSERT_TRUE(Shows(Textures::tweet, G::tweet));
  TapIn(G::tweet);
  EXPECT_TRUE(gm().image_save);
  TapIn(G::tweet);
  Seconds(6);  // nothing writes the capture here: the share goes after the five-second wait
  EXPECT_FALSE(gm().image_save);
  ASSERT_EQ(share.shares.size(), 1u);
  EXPECT_EQ(share.shares[0].text, Data::GetTweetStr());
  // Once it is over the icon answers again.
  TapIn(G::tweet);
  Seconds(6);
  EXPECT_EQ(share.shares.size(), 2u);
}

TEST_F(MainScreenTaps, TheRetrysYesNeedsTwoTapsAndResetsTheRun) {
  StartWith(3, 1);
  ASSERT_TRUE(Shows(Textures::icon_retry, G::icon_retry));
  TapIn(G::icon_retry);
  EXPECT_TRUE(QueryShown());

  const std::string before = GuiFrame();
  TapIn(G::query_yes);
  EXPECT_EQ(GuiFrame(), before) << "one tap answers nothing and shows nothing";
  EXPECT_EQ(Data::level, 3);
  EXPECT_EQ(Data::game_turn, 0);

  TapIn(G::query_yes);
  EXPECT_FALSE(QueryShown());
  EXPECT_EQ(Data::level, 0);
  EXPECT_EQ(Data::game_turn, 1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::PUCCO_LEVEL), 0);
  EXPECT_EQ(engine::Prefs::GetInt(keys::GAME_TURN), 1);
  EXPECT_FALSE(engine::Device::quit_requested);
  Seconds(0.6f);
  EXPECT_TRUE(engine::Device::quit_requested) << "the next launch starts the new game";
}

TEST_F(MainScreenTaps, TheFirstQuestionsSecondTapChoosesTheLine) {
  struct Case {
    bool first_yes, second_yes;
    int line;
  };
  for (Case c : {Case{true, true, 1}, Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 1}}) {
    SCOPED_TRACE(testing::Message() << c.first_yes << c.second_yes);
    StartWith(0);
    OpenQuestion(false);
    EXPECT_TRUE(QueryShown());
    // The first tap changes nothing the player sees, on either button.
    const std::string before = GuiFrame();
    TapIn(c.first_yes ? G::query_yes : G::query_no);
    EXPECT_EQ(GuiFrame(), before);
    EXPECT_TRUE(gm().SHOW_FIRST_QUERY);
    TapIn(c.second_yes ? G::query_yes : G::query_no);
    EXPECT_FALSE(gm().SHOW_FIRST_QUERY);
    EXPECT_FALSE(QueryShown());
    EXPECT_EQ(Data::pucco_type, c.line);
    EXPECT_EQ(engine::Prefs::GetInt(keys::PUCCO_TYPE), c.line);
    game.reset();
  }
}

TEST_F(MainScreenTaps, TheLastQuestionsYesCallsTheFightAndLightsTheFieldUp) {
  StartWith(6, 0, 0, [] {
    for (int e = 0; e < 3; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), 1);
  });
  Seconds(3.3f);
  ASSERT_TRUE(gm().SHOW_LAST_QUERY);
  TapIn(G::query_yes);
  TapIn(G::query_yes);
  EXPECT_FALSE(gm().SHOW_LAST_QUERY);
  EXPECT_EQ(Data::enemy_enable, 1);
  EXPECT_TRUE(Shows(Textures::enemy_str, G::enemy_str));
  EXPECT_TRUE(Shows(Textures::power_str, G::power_str));
  const engine::SpriteRenderer& back = *gm().back;
  float elapsed = 0;
  struct Step {
    float at, grey;
  };
  for (Step s : {Step{0.9f, 0.4f}, Step{1.05f, 0.4f}, Step{1.15f, 0.6f}, Step{1.25f, 0.8f}, Step{1.4f, 1}}) {
    Seconds(s.at - elapsed);
    elapsed = s.at;
    EXPECT_FLOAT_EQ(back.color.r, s.grey) << "at " << s.at;
  }
}

TEST_F(MainScreenTaps, TheLastQuestionsNoEndsTheLine) {
  StartWith(6, 0, 0, [] {
    for (int e = 0; e < 3; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), 1);
  });
  Seconds(3.3f);
  TapIn(G::query_no);
  EXPECT_FALSE(gm().ENDING);
  TapIn(G::query_no);
  EXPECT_TRUE(gm().ENDING);
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_EQ(Data::enemy_enable, 0);
}
