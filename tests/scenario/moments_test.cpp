// The field's own decorations through whole frames: a tap's ring, a lying pucco's squash,
// a meal's points and a new form's glow and sparkles each show while their moment lasts,
// then leave the field as it was, with the Parts' timings and picks untouched.
#include <gtest/gtest.h>

#include "engine/device/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/effects.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::Data;
namespace keys = game::keys;

class Moments : public test::FieldGameFixture {
 protected:
  game::Effects& effects() { return Find<game::Effects>(); }
  static bool Unsquashed(const game::Pucco& p) { return p.sr->picture_scale == engine::Vector2{1, 1}; }
};

}  // namespace

TEST_F(Moments, ATapOnTheFieldRingsBrieflyWithNoAllocationButNotOnAnIcon) {
  StartWithHerdBack([] { engine::Prefs::SetInt(keys::PUCCO_LEVEL, 3); });
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  // High in the sky, where no creature walks and no icon lies.
  Tap(0.5f * w, 0.05f * h);
  EXPECT_TRUE(effects().ring.Showing());
  {
    test::AllocationCounter counter;
    Frames(static_cast<int>(game::TapRing::SECONDS / STEP));
    EXPECT_EQ(counter.count(), 0u) << "the ring's frames allocate";
  }
  Frames(2);
  EXPECT_FALSE(effects().ring.Showing()) << "the ring is gone after its third of a second";

  // A press on an icon is the icon's; the field shows nothing for it.
  const engine::Rect book = game::GuiResources::icon_status->rect;
  engine::Input::FeedButton(true, {book.left + book.width / 2, h - (book.top + book.height / 2)});
  Frames(1);
  EXPECT_FALSE(effects().ring.Showing());
}

TEST_F(Moments, AKnockDownSquashesItsPictureOnlyAndAMealSendsItsPointsThenTheNewFormSparkles) {
  StartWithHerdBack([] {
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, 1);
    engine::Prefs::SetInt(keys::PUCCO_EXP, Data::LEVEL_EXP[2] - Data::PUCCO_EXP);
  });
  const int i = KnockDownReachable();
  game::Pucco& f = food(i);
  // It lands squashed, keeps the lying pose's scale (and so its pick), and settles within 0.3 s.
  ASSERT_TRUE(FramesUntil([&] { return !Unsquashed(f); }, 3)) << "no squash as it lands";
  EXPECT_GT(f.sr->picture_scale.x, 1);
  EXPECT_LT(f.sr->picture_scale.y, 1);
  EXPECT_EQ(f.transform().local_scale.y, herd().scale_down.y);
  EXPECT_TRUE(FramesUntil([&] { return Unsquashed(f); }, 20)) << "the squash never settles";
  EXPECT_EQ(f.state, STATE::DOWN);

  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::ATTACK; }, 120));
  EXPECT_FALSE(effects().points.Showing());
  const engine::Vector2 at = ScreenOf(f);
  Tap(at.x, static_cast<float>(engine::Screen::height) - at.y);
  ASSERT_TRUE(FramesUntil([&] { return f.state == STATE::MIX; }, 120)) << "the meal never began";
  EXPECT_TRUE(effects().points.Showing()) << "the meal's points fly to the gauge";
  Seconds(game::FlyingPoints::SECONDS);
  EXPECT_FALSE(effects().points.Showing()) << "and are gone once they arrived";

  // That meal filled the gauge: the glow lights while the ground darkens, the new form bursts
  // into sparkles, and both are gone once the field is lit again.
  ASSERT_EQ(player().state, STATE::LEVEL_UP);
  ASSERT_TRUE(FramesUntil([&] { return player().back->color.r < 1; }, 120));
  EXPECT_TRUE(player().glow->enabled);
  EXPECT_FALSE(effects().sparkles.Showing());
  ASSERT_TRUE(FramesUntil([&] { return player().level == 2; }, 6 * 60));
  Frames(1);
  EXPECT_TRUE(effects().sparkles.Showing()) << "no sparkles as the new form appears";
  EXPECT_TRUE(player().glow->enabled);
  ASSERT_TRUE(FramesUntil([&] { return player().state != STATE::LEVEL_UP; }, 4 * 60));
  EXPECT_FALSE(player().glow->enabled) << "the glow stays after the light came back";
  EXPECT_FALSE(effects().sparkles.Showing());
  EXPECT_EQ(player().back->color.r, 1) << "only the ground was tinted, and it is lit again";
}
