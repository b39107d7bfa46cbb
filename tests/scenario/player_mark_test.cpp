// The player's own pucco in a crowd of food puccos that wear the same pictures at
// level 0: only it carries the mark, the mark goes with it, and a tap never finds it.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
using game::Textures;

class PlayerMark : public test::FieldGameFixture {
 protected:
  // Every renderer of the scene that shows the mark's picture.
  int MarksShown() {
    int n = 0;
    for (const auto& obj : scene().objects())
      if (auto* r = obj->GetComponent<engine::SpriteRenderer>())
        if (r->IsActiveAndEnabled() && r->sprite && r->sprite == Textures::pucco_mark) ++n;
    return n;
  }
};

}  // namespace

TEST_F(PlayerMark, AtLevelZeroOnlyThePlayersPuccoCarriesItAboveItsHeadWhereNoTapFindsIt) {
  StartWithHerdBack();
  Frames(2);
  game::PuccoMain& p = player();
  ASSERT_NE(p.mark, nullptr);
  ASSERT_TRUE(Textures::pucco_mark);
  EXPECT_EQ(p.sr->sprite, Textures::pucco_food_walk_1) << "the same picture as the food puccos";
  EXPECT_EQ(MarksShown(), 1);
  EXPECT_TRUE(p.mark->IsActiveAndEnabled());
  EXPECT_EQ(&p.mark->game_object().transform().parent()->game_object(), &p.sr->game_object()) << "it moves with it";

  engine::Vector3 centre, size, mark_centre;
  engine::Vector2 body, mark;
  ASSERT_TRUE(p.sr->WorldBounds(centre, body));
  ASSERT_TRUE(p.mark->WorldBounds(mark_centre, mark));
  // The frame leaves room above the body: the mark sits on the body's top, over the frame's
  // middle and no higher than the frame itself, rather than floating over the empty room.
  EXPECT_GT(mark_centre.y - 0.5f * mark.y, centre.y) << "over its head";
  EXPECT_LT(mark_centre.y - 0.5f * mark.y, centre.y + 0.5f * body.y) << "floating over nothing";
  EXPECT_LT(mark_centre.z, centre.z) << "drawn in front of it";
  const engine::Collider2D* hit = engine::Physics::OverlapPoint(scene(), {mark_centre.x, mark_centre.y}, ~0);
  EXPECT_TRUE(!hit || &hit->game_object() != &p.mark->game_object()) << "never hit-tested";

  // Hidden with the creature (the level-up's blink), and gone from level 1 on.
  p.sr->sprite = nullptr;
  Frames(1);
  EXPECT_EQ(MarksShown(), 0);
  Data::level = 1;
  p.level = 1;
  p.sr->sprite = Textures::pucco_food_walk_1;
  Frames(1);
  EXPECT_EQ(MarksShown(), 0);
}
