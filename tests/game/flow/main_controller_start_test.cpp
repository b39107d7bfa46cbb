// The controller's scene start: description on the first run, the bridge, and
// the resumption of a game closed at level 6 or 7.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
namespace keys = game::keys;

class ControllerStart : public test::FieldGameFixture {
 protected:
  // A stored game: level, line and the endings already seen.
  void StartStored(int level, int pucco_type, std::array<int, 4> endings, int ending_now = 0) {
    Start();
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, level);
    engine::Prefs::SetInt(keys::PUCCO_TYPE, pucco_type);
    for (int e = 0; e < 4; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), endings[e]);
    engine::Prefs::SetInt(keys::ENDING_NOW, ending_now);
    engine::Prefs::Save();
    Restart();
    Frames(1);
  }
  float CameraSize() { return scene().main_camera()->orthographic_size; }
};

}  // namespace

TEST_F(ControllerStart, TheDescriptionShowsOnTheFirstRunOnly) {
  Start();
  EXPECT_EQ(engine::Prefs::GetInt(keys::GAME_FIRST), 0);
  Frames(1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::GAME_FIRST), 9999);
  EXPECT_NE(game::Textures::game_desc, nullptr);
  Restart(false);  // the marker was saved at once
  Frames(1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::GAME_FIRST), 9999);
  EXPECT_EQ(game::Textures::game_desc, nullptr);
  EXPECT_TRUE(game_main().running);
}

TEST_F(ControllerStart, TheBridgeRunsWithoutTheActivityOnTheDesktopOrWhenTheSceneAsks) {
  struct Case {
    engine::Platform platform;
    bool debug_ads;
    bool no_native;
  };
  for (Case c : {Case{engine::Platform::Desktop, false, true}, Case{engine::Platform::Android, false, false},
                 Case{engine::Platform::Android, true, true}}) {
    options.platform = c.platform;
    Start();
    game_main().debug_ads = c.debug_ads;  // before the first frame, as a scene value would be
    activity.calls.clear();
    Frames(1);
    EXPECT_TRUE(game::WebMediator::IsThereInstance());
    EXPECT_EQ(game::WebMediator::no_native, c.no_native);
    bool init_called = false;
    for (auto& call : activity.calls) init_called |= call.method == "Init";
    EXPECT_EQ(init_called, !c.no_native);
    game.reset();
  }
}

TEST_F(ControllerStart, AGameClosedAtLevelSixOrSevenRecordsTheEndingThatWasDue) {
  struct Case {
    int level, pucco_type;
    std::array<int, 4> endings;
    int recorded;
    float camera;
  };
  const Case cases[] = {
      {6, 0, {1, 0, 0, 0}, 0, 8},  // both first endings not seen yet: the line's own first ending
      {6, 1, {0, 0, 0, 0}, 1, 10},
      {7, 0, {1, 1, 1, 0}, 2, 8},
      {7, 1, {1, 1, 0, 0}, 3, 10},  // line 1 widens the view at the rises to 5 and 6, as play does
  };
  for (const Case& c : cases) {
    StartStored(c.level, c.pucco_type, c.endings);
    SCOPED_TRACE(testing::Message() << "level " << c.level << " line " << c.pucco_type);
    EXPECT_EQ(Data::ending_enabled[c.recorded], 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::EndingEnabled(c.recorded)), 1);
    EXPECT_EQ(Data::ending_now, 1);
    EXPECT_TRUE(game_main().no_mix);
    EXPECT_FALSE(game_main().ENDING) << "a due ending is recorded, not played";
    EXPECT_EQ(CameraSize(), c.camera);
    game.reset();
  }
}

TEST_F(ControllerStart, ALevelSixGameWithEveryEarlierEndingAsksTheLastQuestionAfterDarkening) {
  StartStored(6, 0, {1, 1, 1, 0});
  EXPECT_EQ(Data::ending_now, 0);
  EXPECT_TRUE(game_main().query_wait);
  EXPECT_FALSE(game_main().no_mix);
  const engine::SpriteRenderer& back = *game_main().back;
  struct Step {
    float at;  // seconds after the start
    float grey;
    bool open;
  };
  float elapsed = 0;
  for (Step s : {Step{0.9f, 1, false}, Step{1.05f, 0.8f, false}, Step{1.15f, 0.6f, false},
                 Step{3.1f, 0.4f, false}, Step{3.3f, 0.4f, true}}) {
    Seconds(s.at - elapsed);
    elapsed = s.at;
    EXPECT_FLOAT_EQ(back.color.r, s.grey) << "at " << s.at;
    EXPECT_EQ(game_main().SHOW_LAST_QUERY, s.open) << "at " << s.at;
    EXPECT_EQ(game_main().query_wait, !s.open) << "at " << s.at;
  }
  // While the question is open the field takes no orders.
  clock.Advance(61);
  ASSERT_TRUE(FramesUntil([&] { return herd().food_state[9] == FOOD_STATE::ENABLE; }, 20));
  TapCreature(food(0));
  EXPECT_EQ(player().current_food, nullptr);
  EXPECT_NE(player().state, STATE::ATTACK);
}

TEST_F(ControllerStart, ALevelSixGameWhoseLineEndingIsNewCallsTheRival) {
  StartStored(6, 0, {1, 1, 0, 0});
  EXPECT_EQ(Data::enemy_enable, 1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::ENEMY_ENABLE), 1);
  EXPECT_EQ(Data::ending_now, 0);
  EXPECT_FALSE(game_main().query_wait);
}

TEST_F(ControllerStart, AnEndingIsRecordedOnceAndItsReturnSwitchesMixingOff) {
  Start();
  Frames(1);
  game_main().Ending(1);
  EXPECT_TRUE(game_main().ENDING);
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::ENDING_NOW), 1);
  EXPECT_FALSE(game_main().no_mix);
  game_main().EndingReturn();
  EXPECT_FALSE(game_main().ENDING);
  EXPECT_TRUE(game_main().no_mix);
  game_main().no_mix = false;
  game_main().EndingReturn();  // no ending running: nothing changes
  EXPECT_FALSE(game_main().no_mix);
}
