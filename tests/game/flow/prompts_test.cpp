// The three prompts take the input while open: each region's tap, and a tap
// outside them all, by what the player sees and what the game keeps.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/hud_fixture.h"

namespace {

using game::Data;
using game::Textures;

constexpr char STORE_PAGE[] = "https://play.google.com/store/apps/details?id=";

class Prompts : public test::HudFixture {
 protected:
  game::GameMain& gm() { return game_main(); }
  // A point on the field below every prompt and above the icons.
  void TapOutside() { Tap(G::scr_wc, G::scr_h * 0.8f); }
};

}  // namespace

TEST_F(Prompts, TheReviewPromptsThreeButtons) {
  enum class Tapped { yes, no, refuse, outside };
  struct Case {
    Tapped tapped;
    bool stays_open, clicks, url, refused;
  };
  const Case cases[] = {
      {Tapped::yes, false, true, true, false},
      {Tapped::no, false, true, false, false},
      {Tapped::refuse, false, true, false, true},
      {Tapped::outside, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tapped));
    StartWith(2);
    ASSERT_TRUE(Shows(Textures::icon_review, G::icon_review));
    EXPECT_FALSE(Shows(Textures::review_desc, G::review_desc));
    TapIn(G::icon_review);
    ASSERT_TRUE(gm().review_desc);
    EXPECT_TRUE(Shows(Textures::review_desc, G::review_desc));
    Frames(30);  // the icon's click is over

    switch (c.tapped) {
      case Tapped::yes: TapIn(G::review_yes); break;
      case Tapped::no: TapIn(G::review_no); break;
      case Tapped::refuse: TapIn(G::review_refuse); break;
      case Tapped::outside: TapOutside(); break;
    }
    EXPECT_EQ(gm().review_desc, c.stays_open);
    EXPECT_EQ(Shows(Textures::review_desc, G::review_desc), c.stays_open);
    EXPECT_EQ(click().IsPlaying(), c.clicks);
    if (c.url) {
      ASSERT_EQ(engine::Device::opened_urls.size(), 1u);
      EXPECT_EQ(engine::Device::opened_urls[0], std::string(STORE_PAGE) + "com.example.puccofield&hl=ja");
    } else {
      EXPECT_TRUE(engine::Device::opened_urls.empty());
    }
    // Refused for good: the icon is gone, in this run and the next.
    EXPECT_EQ(Shows(Textures::icon_review, G::icon_review), !c.refused);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::REVIEW_NO), c.refused ? 1 : 0);
    game.reset();
  }
}

TEST_F(Prompts, WhileAPromptIsOpenTheIconsAndTheFieldDoNotAnswer) {
  StartWithHerdBack([] { engine::Prefs::SetInt(game::keys::PUCCO_LEVEL, 2); });
  TapIn(G::icon_review);
  TapIn(G::tweet);
  TapIn(G::icon_tobrel);
  EXPECT_FALSE(gm().image_save);
  EXPECT_FALSE(gm().tobrel_desc);
  EXPECT_TRUE(gm().review_desc);
  TapCreature(food(0));
  EXPECT_EQ(player().current_food, nullptr);
}

TEST_F(Prompts, TheReviewIconComesAtLevelTwoOfTheFirstGameAndFromTheStartAfterARetry) {
  struct Case {
    int level, game_turn;
    bool shown;
  };
  for (Case c : {Case{1, 0, false}, Case{2, 0, true}, Case{0, 1, true}}) {
    StartWith(c.level, 0, c.game_turn);
    EXPECT_EQ(Shows(Textures::icon_review, G::icon_review), c.shown) << "level " << c.level;
    TapIn(G::icon_review);
    EXPECT_EQ(gm().review_desc, c.shown) << "level " << c.level;
    game.reset();
  }
}

TEST_F(Prompts, TheCrossPromotionPanelClosesOrOpensTheOtherAppsPage) {
  enum class Tapped { close, panel, outside };
  struct Case {
    Tapped tapped;
    bool stays_open, url;
  };
  for (Case c : {Case{Tapped::close, false, false}, Case{Tapped::panel, false, true},
                 Case{Tapped::outside, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.tapped));
    options.lang = "fr";  // a language the market has no page in
    StartWith(0);
    TapIn(G::icon_tobrel);
    ASSERT_TRUE(Shows(Textures::tobrel_desc, G::tobrel_desc));
    Frames(30);
    switch (c.tapped) {
      case Tapped::close: TapIn(G::tobrel_info_back); break;
      // The panel's middle, away from its close corner.
      case Tapped::panel: TapIn(G::tobrel_desc); break;
      case Tapped::outside: TapOutside(); break;
    }
    EXPECT_EQ(gm().tobrel_desc, c.stays_open);
    EXPECT_EQ(Shows(Textures::tobrel_desc, G::tobrel_desc), c.stays_open);
    EXPECT_FALSE(click().IsPlaying()) << "the panel makes no sound";
    if (c.url) {
      ASSERT_EQ(engine::Device::opened_urls.size(), 1u);
      EXPECT_EQ(engine::Device::opened_urls[0], std::string(STORE_PAGE) + "com.example.puccogarden&hl=en");
    } else {
      EXPECT_TRUE(engine::Device::opened_urls.empty());
    }
    game.reset();
  }
}

TEST_F(Prompts, TheRewardPromptPlaysTheVideoOrStepsAside) {
  enum class Tapped { yes, no, outside };
  struct Case {
    Tapped tapped;
    bool stays_open, clicks, restored;
  };
  for (Case c : {Case{Tapped::yes, false, false, true}, Case{Tapped::no, false, true, false},
                 Case{Tapped::outside, true, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.tapped));
    StartWith(1, 0, 0, [&] {  // the whole herd was eaten a moment ago
      for (int i = 0; i < game::PuccoManager::FOOD_MAX; ++i) {
        engine::Prefs::SetString(game::keys::FoodChargeTime(i), std::to_string(NowTicks()));
        engine::Prefs::SetString(game::keys::FoodChargeLimit(i), std::to_string(90 * TICKS_PER_SECOND));
      }
    });
    ASSERT_EQ(herd().food_state[0], FOOD_STATE::CHARGE);
    herd().check_reward = true;
    SendNative("videoAdLoaded");
    ASSERT_TRUE(Shows(Textures::reward_icon, G::reward_icon));
    TapIn(G::reward_icon);
    ASSERT_TRUE(gm().reward_prompt_enabled);
    EXPECT_FALSE(Shows(Textures::reward_icon, G::reward_icon));
    EXPECT_TRUE(Shows(Textures::reward_prompt, G::reward_prompt));
    Frames(30);

    switch (c.tapped) {
      case Tapped::yes: TapIn(G::reward_yes); break;
      case Tapped::no: TapIn(G::reward_no); break;
      case Tapped::outside: TapOutside(); break;
    }
    EXPECT_EQ(gm().reward_prompt_enabled, c.stays_open);
    EXPECT_EQ(Shows(Textures::reward_prompt, G::reward_prompt), c.stays_open);
    EXPECT_EQ(click().IsPlaying(), c.clicks);
    // With the field still empty, "no" asks for a new video at once, and its icon is back.
    if (c.tapped == Tapped::no) {
      EXPECT_TRUE(Shows(Textures::reward_icon, G::reward_icon));
    }
    // Without the activity the video "plays" a tenth of a second later and the herd comes back.
    Seconds(0.3f);
    EXPECT_EQ(herd().food_state[0] == FOOD_STATE::ENABLE, c.restored);
    game.reset();
  }
}
