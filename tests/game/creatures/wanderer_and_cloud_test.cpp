// The wanderer's walk off the field and the clouds' drift.
#include "tests/game/creatures/field_fixture.h"

namespace test {
namespace {

using game::Textures;

TEST_F(CreatureField, TheWandererLeavesAwayFromTheCentreAndVanishesShortOfTheExit) {
  struct Case {
    float dx;  // from the herd manager's x
    bool right;
  };
  const Case cases[] = {{-1.0f, true}, {0.0f, false}, {1.0f, false}};
  Frames(1);  // the scene has started
  for (const Case& c : cases) {
    Textures::pucco_escape_walk_1 = NamedSprite("pucco_2_walk_1");
    Textures::pucco_escape_walk_2 = NamedSprite("pucco_2_walk_2");
    another->transform().SetPosition({MANAGER_POS.x + c.dx, 0.5f, 1});
    another->transform().local_scale = {0.9f, 0.9f, 1};
    another->Escape();
    EXPECT_TRUE(another->running);
    EXPECT_TRUE(another->sr->enabled);
    EXPECT_EQ(another->target, c.right ? exit_r : exit_l) << "dx " << c.dx;
    EXPECT_FLOAT_EQ(another->transform().local_scale.x, c.right ? -0.9f : 0.9f);

    FramesUntil([&] { return !another->running; }, 10 * 60);
    ASSERT_FALSE(another->running);
    float left = engine::Vector3::Distance(Pos(*another), another->target->position());
    EXPECT_LT(left, 0.5f);
    EXPECT_GT(left, 0.5f - 2.5f * STEP);
    EXPECT_FALSE(another->sr->enabled);
    EXPECT_EQ(Textures::pucco_escape_walk_1, nullptr) << "its sprites are released";
    EXPECT_EQ(another->transform().local_scale.x, c.right ? -0.9f : 0.9f) << "mirrored once";
  }
}

TEST_F(CreatureField, TheWandererShowsItsFirstFrameOnOneRequestInTen) {
  Textures::pucco_escape_walk_1 = NamedSprite("pucco_2_walk_1");
  Textures::pucco_escape_walk_2 = NamedSprite("pucco_2_walk_2");
  another->walk_count = 0;
  for (int n = 1; n <= 30; ++n)
    EXPECT_EQ(another->GetWalkTexture(), n % 10 == 0 ? Textures::pucco_escape_walk_1 : Textures::pucco_escape_walk_2)
        << "request " << n;
}

TEST_F(CreatureField, ACloudDriftsToTheLeftEndAndReentersAtTheRight) {
  auto& obj = host->scene().Create("cloud");
  obj.transform().local_position = {MANAGER_POS.x + 7, 6, 20};
  auto& cloud = obj.AddComponent<game::Cloud>();
  cloud.am = am;
  Frames(1);
  EXPECT_EQ(cloud.left_pos, (Vector3{MANAGER_POS.x - 5, 6, 20}));
  EXPECT_EQ(cloud.right_pos, (Vector3{MANAGER_POS.x + 5, 6, 20}));

  // Half a unit a second: the first run covers 12 units, every later one the 10-unit span.
  for (float seconds : {24.0f - STEP, 20.0f}) {
    float last_x = Pos(cloud).x;
    int frames = FramesUntil([&] {
      float x = Pos(cloud).x;
      bool jumped = x > last_x;
      last_x = x;
      return jumped;
    }, 30 * 60);
    EXPECT_NEAR(frames * STEP, seconds, 1.5f * STEP);
    EXPECT_EQ(Pos(cloud), cloud.right_pos) << "lands exactly on the right end";
  }
}

}  // namespace
}  // namespace test
