#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/input.h"
#include "game/flow/manager.h"
#include "game/platform/web_mediator.h"
#include "tests/support/game_fixture.h"

namespace {

class Shell : public test::GameFixture {
 protected:
  game::Manager& manager() { return *scene().Find("Manager")->GetComponent<game::Manager>(); }
  int CallsOf(const std::string& method) {
    int n = 0;
    for (auto& c : activity.calls) n += c.method == method;
    return n;
  }
};

}  // namespace

TEST_F(Shell, CreationBringsUpTheGameStateBeforeAnySceneStart) {
  Start();
  EXPECT_EQ(manager().state, game::Manager::STATE::GAME_MAIN);
}

TEST_F(Shell, BackKeyQuitsThroughTheBridgeOnlyOnAndroid) {
  for (auto platform : {engine::Platform::Desktop, engine::Platform::Android}) {
    options.platform = platform;
    Start();
    game::WebMediator::Install(false);
    Frames(1);
    activity.calls.clear();
    engine::Input::FeedKeyReleased(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(CallsOf("quit"), platform == engine::Platform::Android ? 1 : 0);
    game.reset();
  }
}

TEST_F(Shell, SpaceFreezesTheFieldForGood) {
  Start();
  Frames(2);
  engine::Input::FeedKeyReleased(engine::Key::Space);
  Frames(1);
  EXPECT_EQ(engine::Time::time_scale, 0);
  double t = engine::Time::time;
  Frames(30);
  EXPECT_EQ(engine::Time::time, t);
}

TEST_F(Shell, EachConsentChangeShowsTheBannerTwoSecondsLater) {
  Start();
  game::WebMediator::Install(false);
  Frames(1);
  scene().QueueNativeMessage("Manager", "changedConsentState", "");
  Frames(1);
  Seconds(0.5f);
  scene().QueueNativeMessage("Manager", "changedConsentState", "");
  Frames(1);
  Seconds(1.4f);
  EXPECT_EQ(CallsOf("showBanner"), 0);
  Seconds(0.2f);
  EXPECT_EQ(CallsOf("showBanner"), 1);
  Seconds(0.5f);
  EXPECT_EQ(CallsOf("showBanner"), 2);
}

TEST_F(Shell, InterstitialCallbacksClearTheFlagThatTheNativeSideSets) {
  Start();
  Frames(1);
  for (const char* cb : {"interstitialAdLoaded", "interstitialAdFailedToLoad", "interstitialAdShowed",
                         "interstitialAdFailedToShow"}) {
    scene().SendMessage("Manager", "setInterstitialShowedFlag", "true");
    EXPECT_TRUE(manager()._interstitial_showed);
    scene().SendMessage("Manager", cb, "whatever");
    EXPECT_FALSE(manager()._interstitial_showed) << cb;
  }
}
