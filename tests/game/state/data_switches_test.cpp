#include <string>
#include <vector>

#include "game/assets/catalog_tables.h"
#include "tests/game/state/data_fixture.h"

namespace test {
namespace {

using game::Data;
using DataSwitches = DataTest;

TEST_F(DataSwitches, ChangeVolumeTogglesAndSavesEachTime) {
  Start();
  EXPECT_TRUE(Data::ChangeVolume());
  EXPECT_EQ(store.GetInt(".VOLUME_OFF"), 1);
  EXPECT_FALSE(Data::ChangeVolume());
  EXPECT_EQ(Data::volume_off, 0);
  EXPECT_EQ(store.GetInt(".VOLUME_OFF"), 0);
  EXPECT_EQ(store.ops, (std::vector<std::string>{".VOLUME_OFF=1", "save", ".VOLUME_OFF=0", "save"}));
}

TEST_F(DataSwitches, VolumeIconFollowsTheSwitch) {
  using game::catalog::VOLUME_OFF;
  using game::catalog::VOLUME_ON;
  for (const game::ImagePath& p : {VOLUME_ON, VOLUME_OFF}) WritePng(res.path / (p.For("") + ".png"), 4, 4);
  store.ints[".VOLUME_OFF"] = 1;
  Start();
  ASSERT_NE(game::Textures::icon_volume, nullptr);
  EXPECT_EQ(game::Textures::icon_volume->path, VOLUME_OFF.For(""));
  Data::ChangeVolume();
  ASSERT_NE(game::Textures::icon_volume, nullptr);
  EXPECT_EQ(game::Textures::icon_volume->path, VOLUME_ON.For(""));
}

TEST_F(DataSwitches, RefusedReviewSurvivesARestart) {
  Start();
  Data::RefuseReview();
  EXPECT_EQ(store.ops, (std::vector<std::string>{".REVIEW_NO=1", "save"}));
  Restart();
  EXPECT_EQ(Data::review_no, 1);
}

TEST_F(DataSwitches, SetIntAndSetStringWriteWithoutSaving) {
  Start();
  Data::SetInt("GAME_FIRST", 9999);
  Data::SetString("FOOD_CHARGE_TIME_3", "638000000000000000");
  EXPECT_EQ(store.ops, (std::vector<std::string>{"GAME_FIRST=9999", "FOOD_CHARGE_TIME_3=638000000000000000"}));
}

TEST_F(DataSwitches, RetryCountsTheTurnThenDeletesTheRunKeysInOrder) {
  const std::vector<std::string> deletes = {"-POWER", "-ENEMY_HP", "-ENEMY_ENABLE", "-PUCCO_LEVEL", "-PUCCO_EXP",
                                            "-PUCCO_TYPE", "-RARE", "-RARE_LEEVL", "-ENDING_NOW", "save"};
  const struct {
    int turn_before, turn_after;
    bool turn_written;
  } cases[] = {{0, 1, true}, {998, 999, true}, {999, 999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn_before);
    store.ints["GAME_TURN"] = c.turn_before;
    Restart();
    Data::GameRetry();
    std::vector<std::string> expected = deletes;
    if (c.turn_written) expected.insert(expected.begin(), "GAME_TURN=" + std::to_string(c.turn_after));
    EXPECT_EQ(store.ops, expected);
    EXPECT_EQ(Data::game_turn, c.turn_after);
  }
}

TEST_F(DataSwitches, RetryStartsANewGameAndKeepsTheDiscoveries) {
  store.ints = {{"PUCCO_LEVEL", 6}, {"PUCCO_EXP", 100}, {"PUCCO_TOTAL_EXP", 2000}, {"TOTAL_PUCCO_COUNT", 300},
                {"POWER", 30}, {"ENEMY_HP", 90}, {"ENEMY_ENABLE", 1}, {"ENDING_NOW", 1}, {"GAME_TURN", 1},
                {"PUCCO_TYPE", 1}, {"RARE", 1}, {"RARE_LEEVL", 3}, {"RARE_ENABLED_3", 1},
                {"LEVEL_ENABLED_1_6", 1}, {"ENDING_ENABLED_1", 1}, {".VOLUME_OFF", 1}, {".REVIEW_NO", 1},
                {"GAME_FIRST", 9999}};
  store.strings = {{"FOOD_CHARGE_TIME_0", "638000000000000000"}, {"FOOD_CHARGE_LIMIT_0", "600000000"}};
  Start();
  Data::GameRetry();

  // This process keeps its tuning and the forms it showed last; the new turn counts from the next start.
  EXPECT_EQ(Data::prev_level, 6);
  EXPECT_EQ(Data::prev_rare, 1);
  EXPECT_EQ(Data::prev_rare_level, 3);
  EXPECT_EQ(Data::PUCCO_EXP, 3);
  EXPECT_EQ(Data::enemy_hp, 200);

  Restart();
  EXPECT_EQ(Data::level, 0);
  EXPECT_EQ(Data::exp, 0);
  EXPECT_EQ(Data::pucco_type, 0);
  EXPECT_EQ(Data::power, 0);
  EXPECT_EQ(Data::enemy_enable, 0);
  EXPECT_EQ(Data::enemy_hp, 200);
  EXPECT_EQ(Data::rare, 0);
  EXPECT_EQ(Data::rare_level, 0);
  EXPECT_EQ(Data::ending_now, 0);
  EXPECT_EQ(Data::game_turn, 2);
  EXPECT_EQ(Data::PUCCO_EXP, 6);
  EXPECT_EQ(Data::total_exp, 2000);
  EXPECT_EQ(Data::total_pucco_count, 300);
  EXPECT_EQ(Data::rare_enabled[3], 1);
  EXPECT_EQ(Data::level_enabled[1][6], 1);
  EXPECT_EQ(Data::ending_enabled[1], 1);
  EXPECT_EQ(Data::volume_off, 1);
  EXPECT_EQ(Data::review_no, 1);
  EXPECT_EQ(store.GetInt("GAME_FIRST"), 9999);
  EXPECT_EQ(store.GetString("FOOD_CHARGE_TIME_0"), "638000000000000000");
  EXPECT_EQ(store.GetString("FOOD_CHARGE_LIMIT_0"), "600000000");
}

}  // namespace
}  // namespace test
