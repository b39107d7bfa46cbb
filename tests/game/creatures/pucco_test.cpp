// The creature base: facing, walk frames, depth, pose scales, knock-back and fall.
#include <cmath>

#include "tests/game/creatures/field_fixture.h"

namespace test {
namespace {

using game::Data;
using game::Textures;
using SCALE = game::Pucco::SCALE;

TEST_F(CreatureField, ChangeDirMirrorsTowardThePointAndKeepsFacingForTheSameX) {
  struct Case {
    float sx, dx, expected;
  };
  const Case cases[] = {
      {1, 2, -1},  {1, -2, 1},  // facing left: turns for a point to the right only
      {-1, -2, 1}, {-1, 2, -1}, // facing right: turns for a point to the left only
      {1, 0, 1},   {-1, 0, -1}, // straight above or below: unchanged
  };
  Pucco& p = *foods[0];
  for (const Case& c : cases) {
    p.transform().local_scale = {c.sx * 1.5f, 1, 1};
    Vector3 at = Pos(p);
    p.ChangeDir(at + Vector3{c.dx, 3, 0});
    EXPECT_FLOAT_EQ(p.transform().local_scale.x, c.expected * 1.5f) << "sx " << c.sx << " dx " << c.dx;
  }
}

TEST_F(CreatureField, WalkFramesAlternateEveryDRequests) {
  LoadSprites();
  struct Case {
    int type, level;
    bool player;
    int d;
  };
  const Case cases[] = {
      {0, 4, true, 5}, {0, 3, false, 5}, {1, 4, true, 9}, {1, 3, false, 7},
      {1, 6, false, 9}, {1, 5, true, 5}, {1, 0, false, 5},
  };
  for (const Case& c : cases) {
    Data::pucco_type = c.type;
    Pucco& p = c.player ? static_cast<Pucco&>(*main) : *foods[1];
    p.food_id = c.player ? Pucco::FOOD_ID_MAIN : 1;
    p.level = c.level;
    p.walk_count = 0;
    const auto& first = c.player ? Textures::pucco_walk_1 : Textures::pucco_food_walk_1;
    const auto& second = c.player ? Textures::pucco_walk_2 : Textures::pucco_food_walk_2;
    // Requests 1 to d-1 show the first frame, then the frames swap every d requests.
    for (int n = 1; n < 3 * c.d; ++n) {
      const auto& expected = (n >= c.d && n < 2 * c.d) ? second : first;
      ASSERT_EQ(p.GetWalkTexture(), expected) << "type " << c.type << " level " << c.level << " request " << n;
    }
  }
}

TEST_F(CreatureField, DepthFollowsHeightWithThePlayersFactor) {
  struct Case {
    bool player;
    int type, level, rare;
    float factor;
  };
  const Case cases[] = {
      {false, 1, 6, 0, 1},    {true, 0, 0, 0, 0.95f},        {true, 0, 1, 0, 1},
      {true, 0, 6, 0, 0.85f}, {true, 1, 4, 0, 0.81f},        {true, 1, 5, 0, 0.5625f},
      {true, 1, 6, 0, 0.36f}, {true, 1, 7, 0, 0.99f},        {true, 0, 3, 1, 0.98f},
  };
  for (const Case& c : cases) {
    Data::pucco_type = c.type;
    Data::level = c.level;
    Data::rare = c.rare;
    Pucco& p = c.player ? static_cast<Pucco&>(*main) : *foods[2];
    p.food_id = c.player ? Pucco::FOOD_ID_MAIN : 2;
    p.transform().SetPosition({0, MANAGER_POS.y + 2, 9});
    EXPECT_NEAR(p.GetZ(), 2 * c.factor + MANAGER_POS.z, 1e-5f) << "type " << c.type << " level " << c.level;
  }
}

TEST_F(CreatureField, ChangeScalePicksTheTableAndKeepsTheMirror) {
  Data::level = 2;
  struct Case {
    SCALE kind;
    bool player;
    int type, rare;
    const char* sprite;
    bool table;
    Vector3 expected;
  };
  const Case cases[] = {
      {SCALE::STAY, false, 1, 1, "x", true, STAY_SCALE},  // food puccos never take the rare or type-2 tables
      {SCALE::WALK, true, 0, 0, "x", true, WALK_SCALE},
      {SCALE::MIX, true, 1, 0, "x", true, TYPE_2_SCALE},
      {SCALE::STAY, true, 1, 1, "x", true, RARE_SCALE},
      {SCALE::DAMAGE, true, 0, 1, "x", true, DAMAGE_SCALE},  // no rare hurt table
      {SCALE::ATTACK, true, 0, 0, "pucco_3_attack_1", true, ATTACK_SCALE},
      {SCALE::ATTACK, true, 0, 0, "pucco_3_walk_1", false, {0.7f, 0.6f, 1}},  // not an attack pose
  };
  for (const Case& c : cases) {
    for (float facing : {1.0f, -1.0f}) {
      Data::pucco_type = c.type;
      Pucco& p = c.player ? static_cast<Pucco&>(*main) : *foods[3];
      p.food_id = c.player ? Pucco::FOOD_ID_MAIN : 3;
      p.level = 2;
      p.sr->sprite = NamedSprite(c.sprite);
      p.transform().local_scale = {0.7f * facing, 0.6f, 1};
      p.ChangeScale(c.kind, c.rare, false);
      Vector3 s = p.transform().local_scale;
      EXPECT_EQ(p.scale_type, c.kind);
      EXPECT_FLOAT_EQ(s.y, c.expected.y) << "kind " << static_cast<int>(c.kind);
      EXPECT_FLOAT_EQ(std::abs(s.x), c.expected.x) << "kind " << static_cast<int>(c.kind);
      // A table scale keeps the mirror; without one only the facing step runs.
      if (c.table) {
        EXPECT_FLOAT_EQ(s.x, c.expected.x * facing) << "kind " << static_cast<int>(c.kind);
      }
    }
  }
}

TEST_F(CreatureField, ChangeScaleFromBeforeTheRiseUsesThePreviousForm) {
  Data::pucco_type = 0;
  main->food_id = Pucco::FOOD_ID_MAIN;
  am->scale_walk[3] = {0.3f, 0.3f, 1};
  am->scale_walk[4] = {0.4f, 0.4f, 1};
  main->level = 4;
  Data::prev_level = 3;
  main->ChangeScale(SCALE::WALK, 0, true);
  EXPECT_FLOAT_EQ(main->transform().local_scale.y, 0.3f);
  main->ChangeScale(SCALE::WALK, 0, false);
  EXPECT_FLOAT_EQ(main->transform().local_scale.y, 0.4f);
}

TEST_F(CreatureField, AHitFoodPuccoFliesAwayFromThePlayerFallsAndLiesStill) {
  RunHerdOnField();
  for (bool player_right : {true, false}) {
    Pucco& f = player_right ? *foods[3] : *foods[6];
    Vector3 at = Pos(f);
    main->transform().SetPosition({at.x + (player_right ? 2.0f : -2.0f), at.y, 0});
    // A pause that ends while the creature lies must not send it walking.
    f.StartSequence(f.ChangeTarget(false));
    f.Damage();
    const Vector3 knock{player_right ? -1.2f : 1.2f, 0.7f, 0};
    EXPECT_EQ(f.state, STATE::DAMAGE);
    EXPECT_EQ(f.sr->sprite, Textures::pucco_food_damage);
    EXPECT_TRUE(Pucco::SamePoint(f.target, at + knock));
    EXPECT_EQ(am->food_state[f.food_id], FOOD_STATE::DOWN);
    EXPECT_EQ(f.transform().local_scale.x < 0, !player_right) << "faces where it flies";

    // At 1 unit a second it is within 1 of the point after 0.39 s: the 24th frame.
    int frames = FramesUntil([&] { return f.state == STATE::DOWN; }, 120);
    EXPECT_EQ(frames, 24);
    float flown = 24 * STEP;
    float len = std::sqrt(1.2f * 1.2f + 0.7f * 0.7f);
    Vector3 lying = Pos(f);
    EXPECT_NEAR(lying.x, at.x + knock.x * flown / len, 1e-4f);
    EXPECT_NEAR(lying.y, at.y + 0.7f * flown / len - 1.0f, 1e-4f);
    EXPECT_EQ(f.sr->sprite, Textures::pucco_food_down);
    EXPECT_FLOAT_EQ(std::abs(f.transform().local_scale.x), DOWN_SCALE.x);
    EXPECT_FLOAT_EQ(f.transform().local_scale.y, DOWN_SCALE.y);

    Frames(300);
    EXPECT_EQ(f.state, STATE::DOWN);
    EXPECT_TRUE(Pucco::SamePoint(Pos(f), lying));
  }
}

// Eaten food comes back where it lay: knocked down again and again at the field's corner, a food
// pucco flies no further than the walking area's edges and lies at most one fall below it.
TEST_F(CreatureField, KnockAfterKnockAFoodPuccoStaysInTheField) {
  RunHerdOnField();
  const float left = am->area_top_l->position().x, bottom = am->area_bottom->position().y;
  Pucco& f = *foods[0];
  f.transform().SetPosition({left + 0.3f, bottom + 0.2f, 0});
  main->transform().SetPosition({left + 3, bottom, 0});  // to its right: it flies left
  for (int knock = 1; knock <= 5; ++knock) {
    SCOPED_TRACE(knock);
    f.Damage();
    EXPECT_GE(f.target.x, left) << "flies past the left edge";
    ASSERT_LT(FramesUntil([&] { return f.state == STATE::DOWN; }, 120), 120);
    EXPECT_GE(Pos(f).x, left);
    EXPECT_GE(Pos(f).y, bottom - 1.0f - 1e-5f) << "lies further down each time";
  }
}

TEST_F(CreatureField, AWanderingFoodPuccoStaysInsideTheAreaAndReachesItsTargets) {
  RunHerdOnField();
  Pucco& f = *foods[0];
  int walks = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    STATE before = f.state;
    Frames(1);
    walks += before != STATE::MOVE && f.state == STATE::MOVE;
    Vector3 p = Pos(f);
    ASSERT_GE(p.x, am->area_top_l->position().x - 1e-4f);
    ASSERT_LE(p.x, am->area_top_r->position().x + 1e-4f);
    ASSERT_GE(p.y, am->area_bottom->position().y - 1e-4f);
    ASSERT_LE(p.y, am->area_top_l->position().y + 1e-4f);
    ASSERT_FLOAT_EQ(p.z, p.y - MANAGER_POS.y + MANAGER_POS.z);
  }
  // Half a unit a second to a point at most 4 away on each axis, then a 3 or 4 s pause.
  EXPECT_GE(walks, 3);
}

}  // namespace
}  // namespace test
