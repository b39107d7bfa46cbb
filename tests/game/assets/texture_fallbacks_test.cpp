#include "tests/game/assets/catalog_fixture.h"

using game::Data;
using game::Textures;

namespace {

class CatalogFallbacks : public test::Catalog {};

}  // namespace

TEST_F(CatalogFallbacks, FormWithoutStandingFrameStandsOnItsWalkFrames) {
  // Only the first standing frame is missing: both standing slots take the walk frames.
  AddPack({"img/a_pucco_2_4/pucco_4_stay_1", "img/a_pucco_1/pucco_1_stay_1"});
  Data::pucco_type = 1;
  Data::level = 3;
  Textures::StartPucco(3);
  ASSERT_NE(Textures::pucco_walk_1, nullptr);
  EXPECT_EQ(Textures::pucco_stay_1, Textures::pucco_walk_1);
  EXPECT_EQ(Textures::pucco_stay_2, Textures::pucco_walk_2);

  // The book's page of the current form shows the field's sprite, fallback included;
  // any other page whose frame is missing shows no picture.
  Textures::ChangeBookPage(0, 1, 3);
  EXPECT_EQ(Textures::book_pucco, Textures::pucco_walk_1->texture);
  Data::level = 2;
  Textures::ChangeBookPage(0, 1, 3);
  EXPECT_EQ(Textures::book_pucco, nullptr);

  // Level 0 walks, and here also stands, with the food creatures' very sprites.
  Textures::Init();
  Textures::StartPucco(0);
  ASSERT_NE(Textures::pucco_food_walk_1, nullptr);
  EXPECT_EQ(Textures::pucco_walk_1, Textures::pucco_food_walk_1);
  EXPECT_EQ(Textures::pucco_walk_2, Textures::pucco_food_walk_2);
  EXPECT_EQ(Textures::pucco_stay_1, Textures::pucco_food_walk_1);
  EXPECT_EQ(Textures::pucco_food_stay_1, Textures::pucco_food_walk_1);
}

TEST_F(CatalogFallbacks, RareFormHasOneAttackNoHurtPoseAndNoStandingFallback) {
  AddPack({"img/a_pucco_rare_2/pucco_rare_2_stay_1"});
  // Files the rare set must not ask for, even when the art has them.
  Add("img/a_pucco_rare_2/pucco_rare_2_attack_2");
  Add("img/a_pucco_rare_2/pucco_rare_2_damage");
  Textures::StartPucco(5);  // a normal form first: its poses must not survive
  ASSERT_NE(Textures::pucco_attack_2, nullptr);
  Data::rare = 1;
  Data::rare_level = 1;
  Textures::StartPucco(5);
  EXPECT_EQ(test::PathOf(Textures::pucco_attack_1), "img/a_pucco_rare_2/pucco_rare_2_attack");
  EXPECT_EQ(Textures::pucco_attack_2, nullptr);
  EXPECT_EQ(Textures::pucco_damage, nullptr);
  EXPECT_EQ(Textures::pucco_stay_1, nullptr);
  EXPECT_EQ(test::PathOf(Textures::pucco_stay_2), "img/a_pucco_rare_2/pucco_rare_2_stay_2");
  EXPECT_EQ(Textures::GetSeIndex(5), 17);
}

TEST_F(CatalogFallbacks, RivalWithoutStandingFrameStandsOnItsWalkFrames) {
  AddPack({"img/a_pucco_2_7/pucco_7_stay_1"});
  Textures::StartEnemyPucco();
  ASSERT_NE(Textures::pucco_enemy_walk_1, nullptr);
  EXPECT_EQ(Textures::pucco_enemy_stay_1, Textures::pucco_enemy_walk_1);
  EXPECT_EQ(Textures::pucco_enemy_stay_2, Textures::pucco_enemy_walk_2);
  EXPECT_NE(Textures::pucco_enemy_down, nullptr);
}

TEST_F(CatalogFallbacks, MissingImagesLeaveSlotsEmpty) {
  // An empty resource root: nothing is found and nothing fails.
  Data::prefix = "_es";
  Textures::Init();
  Textures::ChangeVolume(1);
  Textures::StartPucco(3);
  Textures::StartBook();
  Textures::ChangeBookPage(0, 0, 3);
  Textures::StartEndingStr(1);
  for (const Textures::Slot& s : Textures::Slots())
    for (std::size_t i = 0; i < s.count; ++i)
      EXPECT_TRUE(s.texture ? !s.texture[i] : !s.sprite[i]) << s.name;
}

TEST_F(CatalogFallbacks, FormIndexOutsideTheTablesShowsNoLettering) {
  AddPack();
  // Stored progress out of range (written by another tool) must not read past the name tables.
  Data::rare = 1;
  Data::rare_level = 9;
  Textures::StartPucco(0);
  EXPECT_EQ(Textures::GetSeIndex(0), 25);
  EXPECT_EQ(Textures::pucco_walk_se, nullptr);
  EXPECT_EQ(Textures::pucco_mix_se, nullptr);
  Textures::ChangeBookPage(1, 0, 9);
  EXPECT_EQ(Textures::book_desc, nullptr);
  EXPECT_EQ(Textures::book_class, nullptr);
  EXPECT_NE(Textures::book_desc_title, nullptr);
}
