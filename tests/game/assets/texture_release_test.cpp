/*
 * Drives the static texture slots through their start, stop, change and reset calls, then checks
 * which slots are null and which image paths still count as loaded. An image reached from two
 * slots has to survive when one of them is emptied, and one that has lost its last slot has to be
 * gone. Slots and Data are static, so the calls within a test build on one another and their order
 * matters.
 */
#include "tests/game/assets/catalog_fixture.h"

using engine::Resources;
using game::Data;
using game::Textures;

namespace {

class CatalogRelease : public test::Catalog {
 protected:
  void SetUp() override {
    // GoogleTest calls only the overriding SetUp, so the base one has to be called by hand, before
    // the pack is added.
    test::Catalog::SetUp();
    AddPack();
  }
};

}  // namespace

TEST_F(CatalogRelease, EmptiedGroupKeepsImagesOtherSlotsStillHold) {
  Textures::Init();
  Textures::StartPucco(0);  // level 0 walks with the food creatures' sprites
  Textures::StartPucco(1);
  EXPECT_EQ(test::PathOf(Textures::pucco_walk_1), "img/a_pucco_1_2/pucco_2_walk_1");
  // The walk image of level 0 outlives the change to form 1 because the food creatures' slots
  // share it; the stay image is dropped with the old set.
  EXPECT_TRUE(Resources::IsLoaded("img/a_pucco_1/pucco_1_walk_1"));
  EXPECT_FALSE(Resources::IsLoaded("img/a_pucco_1/pucco_1_stay_1"));

  // The book's picture of the current form is the field's sprite: closing the book keeps it.
  Data::level = 1;
  Textures::StartBook();
  Textures::ChangeBookPage(0, 0, 1);
  // Comparing the texture pointers proves that both slots share one image, not just an equal path.
  EXPECT_EQ(Textures::book_pucco, Textures::pucco_walk_1->texture);
  Textures::StopBook();
  EXPECT_EQ(Textures::book_pucco, nullptr);
  EXPECT_EQ(Textures::book_back, nullptr);
  EXPECT_FALSE(Resources::IsLoaded("img/a_book/book_back"));
  EXPECT_TRUE(Resources::IsLoaded("img/a_pucco_1_2/pucco_2_walk_1"));
}

TEST_F(CatalogRelease, ReplacingAnImageDropsThePreviousOne) {
  Textures::StartFirstQuery();
  // Started without a StopQuery in between: both queries use the same slot, so the second load
  // alone has to let go of the first image.
  Textures::StartLastQuery();
  EXPECT_EQ(test::PathOf(Textures::query), "img/a_query/query_last");
  EXPECT_FALSE(Resources::IsLoaded("img/a_query/query_first"));
  Textures::StopQuery();
  EXPECT_EQ(Textures::query, nullptr);
  EXPECT_FALSE(Resources::IsLoaded("img/a_query/query_last"));

  Textures::ChangeVolume(1);
  Textures::ChangeVolume(0);
  EXPECT_FALSE(Resources::IsLoaded("img/icon_vol_on"));

  Textures::StartEndingImg(0, 0);
  Textures::StartEndingImg(0, 1);
  EXPECT_FALSE(Resources::IsLoaded("img/a_ending/pucco_A_end_1"));

  // Each page load empties the previous page's pictures and reloads the volume tab.
  Textures::ChangeBookPage(0, 0, 4);
  // Pages count from 0 and image names from 1, so leaving page 4 must drop pucco_5 and
  // book_desc_5. Moving to the rare table also swaps the tab image from book_1 to book_3.
  Textures::ChangeBookPage(1, 0, 2);
  EXPECT_FALSE(Resources::IsLoaded("img/a_pucco_1_5/pucco_5_stay_1"));
  EXPECT_FALSE(Resources::IsLoaded("img/a_book_1/book_desc_5"));
  EXPECT_FALSE(Resources::IsLoaded("img/a_button/book_1"));
  EXPECT_EQ(test::PathOf(Textures::book_type), "img/a_button/book_3");
}

TEST_F(CatalogRelease, StoppedGroupsAreEmptyUntilStartedAgain) {
  Textures::StartEnemyFight();
  Textures::StopEnemyFight();
  for (const auto* slot : {&Textures::power_str, &Textures::power_gauge_front, &Textures::power_gauge_max,
                           &Textures::enemy_str, &Textures::enemy_gauge_front, &Textures::enemy_gauge_max})
    EXPECT_EQ(*slot, nullptr);
  EXPECT_FALSE(Resources::IsLoaded("img/a_gauge/power_str"));
  Textures::StartEnemyFight();
  EXPECT_NE(Textures::enemy_gauge_max, nullptr);

  Textures::LoatAnother();
  Textures::UnLoadAnother();
  EXPECT_EQ(Textures::pucco_another, nullptr);
  EXPECT_EQ(Textures::pucco_escape_walk_2, nullptr);
  EXPECT_FALSE(Resources::IsLoaded("img/a_pucco_2_2/pucco_2_walk_1"));

  Data::pucco_type = 1;
  Textures::StartEnemyPucco();
  Data::pucco_type = 0;
  // There is no stop between the two starts, so the second has to replace the images loaded for
  // the other type.
  Textures::StartEnemyPucco();
  EXPECT_FALSE(Resources::IsLoaded("img/a_pucco_1_7/pucco_7_down"));
}

TEST_F(CatalogRelease, ResetEmptiesEverySlot) {
  Data::prefix = "_en";
  Data::pucco_type = 1;
  Data::level = 4;
  // None of the groups started from here on is stopped, which leaves Reset alone to empty them.
  Textures::Init();
  Textures::ChangeVolume(1);
  Textures::GameFirst();
  Textures::StartEnemyFight();
  Textures::StartRetryQuery();
  Textures::StartPucco(4);
  Textures::LoatAnother();
  Textures::StartEnemyPucco();
  Textures::StartBook();
  Textures::ChangeBookPage(0, 1, 4);
  Textures::StartEndingEnglishStr();
  Textures::Reset();
  // A slot Reset missed would still hold its image.
  Resources::ReleaseUnreferenced();
  EXPECT_EQ(Resources::loaded_count(), 0u);
}
