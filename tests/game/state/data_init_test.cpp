#include <climits>
#include <string>
#include <vector>

#include "tests/game/state/data_fixture.h"

namespace test {
namespace {

using game::Data;
using DataInit = DataTest;

TEST_F(DataInit, FreshInstallStartsANewGameAndSavesNothing) {
  Data::Init();

  EXPECT_EQ(Data::EXP_MAX, 2969);
  EXPECT_EQ(Data::enemy_hp, 200);
  EXPECT_EQ(store.GetInt("ENEMY_HP"), 200);
  EXPECT_EQ(store.ops, std::vector<std::string>{"ENEMY_HP=200"});  // left for the next save
  EXPECT_EQ(LogLinesWith("ENEMY Init").size(), 1u);
  EXPECT_EQ(Data::level_enabled[0][0], 1);
  EXPECT_EQ(Data::level_enabled[1][0], 1);
  EXPECT_EQ(Data::level_enabled[0][1], 0);
  EXPECT_EQ(Data::level, 0);
  EXPECT_EQ(Data::pucco_type, 0);
  EXPECT_EQ(Data::enemy_enable, 0);
  EXPECT_EQ(Data::volume_off, 0);
  EXPECT_EQ(Data::ending_enabled, (std::array<int, 4>{}));
  EXPECT_EQ(Data::rare_enabled, (std::array<int, 4>{}));
  EXPECT_EQ(Data::PUCCO_EXP, 3);
  EXPECT_EQ(Data::POWER_EXP, 5);
  EXPECT_EQ(Data::ENEMY_DAMAGE, 30);
}

TEST_F(DataInit, LanguageChoosesResourceSuffix) {
  const struct {
    const char* language;
    const char* prefix;
  } cases[] = {{"ja", ""}, {"en", "_en"}, {"es", "_es"}, {"pt", "_es"}, {"fr", "_en"}, {"de", "_en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Data::Reset();
    Start(c.language);
    EXPECT_EQ(Data::prefix, c.prefix);
  }
}

TEST_F(DataInit, ReplaysDoubleTheTuningValues) {
  const struct {
    int game_turn, pucco_exp, power_exp, enemy_damage;
  } cases[] = {{0, 3, 5, 30}, {1, 3, 5, 30}, {2, 6, 5, 30}, {3, 6, 5, 30}, {4, 6, 10, 60}, {999, 6, 10, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game_turn);
    store.ints["GAME_TURN"] = c.game_turn;
    Restart();
    EXPECT_EQ(Data::PUCCO_EXP, c.pucco_exp);
    EXPECT_EQ(Data::POWER_EXP, c.power_exp);
    EXPECT_EQ(Data::ENEMY_DAMAGE, c.enemy_damage);
  }
}

TEST_F(DataInit, LoadsEveryStoredKey) {
  store.ints = {{"PUCCO_LEVEL", 5}, {"PUCCO_EXP", 123}, {"PUCCO_TOTAL_EXP", 900}, {"TOTAL_PUCCO_COUNT", 77},
                {"POWER", 25}, {"ENEMY_HP", 140}, {"ENEMY_ENABLE", 1}, {"ENDING_NOW", 1}, {"GAME_TURN", 3},
                {"PUCCO_TYPE", 1}, {"RARE", 1}, {"RARE_LEEVL", 3}, {"RARE_ENABLED_1", 1}, {"RARE_ENABLED_3", 1},
                {"LEVEL_ENABLED_1_4", 1}, {"LEVEL_ENABLED_0_7", 1}, {"ENDING_ENABLED_0", 1},
                {"ENDING_ENABLED_2", 1}, {".VOLUME_OFF", 1}, {".REVIEW_NO", 1}};
  Data::Init();

  EXPECT_EQ(Data::level, 5);
  EXPECT_EQ(Data::exp, 123);
  EXPECT_EQ(Data::total_exp, 900);
  EXPECT_EQ(Data::total_pucco_count, 77);
  EXPECT_EQ(Data::power, 25);
  EXPECT_EQ(Data::enemy_hp, 140);
  EXPECT_EQ(Data::enemy_enable, 1);
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_EQ(Data::game_turn, 3);
  EXPECT_EQ(Data::pucco_type, 1);
  EXPECT_EQ(Data::rare, 1);
  EXPECT_EQ(Data::rare_level, 3);
  EXPECT_EQ(Data::rare_enabled, (std::array<int, 4>{0, 1, 0, 1}));
  EXPECT_EQ(Data::level_enabled[1][4], 1);
  EXPECT_EQ(Data::level_enabled[0][7], 1);
  EXPECT_EQ(Data::level_enabled[1][3], 0);
  EXPECT_EQ(Data::ending_enabled, (std::array<int, 4>{1, 0, 1, 0}));
  EXPECT_EQ(Data::volume_off, 1);
  EXPECT_EQ(Data::review_no, 1);
  EXPECT_EQ(Data::prev_level, 5);
  EXPECT_EQ(Data::prev_rare, 1);
  EXPECT_EQ(Data::prev_rare_level, 3);
  EXPECT_TRUE(store.ops.empty());
  EXPECT_TRUE(LogLinesWith("out of range").empty());
}

TEST_F(DataInit, BringsStoredValuesBackIntoRangeWithoutWritingThem) {
  const struct {
    const char* key;
    int stored;
    int* field;
    int loaded;
  } cases[] = {
      {"PUCCO_LEVEL", 12, &Data::level, 7},
      {"PUCCO_LEVEL", -1, &Data::level, 0},
      {"PUCCO_EXP", -5, &Data::exp, 0},
      {"PUCCO_TOTAL_EXP", -1, &Data::total_exp, 0},
      {"PUCCO_TOTAL_EXP", 2970, &Data::total_exp, 2969},
      {"PUCCO_TOTAL_EXP", INT_MAX, &Data::total_exp, 2969},
      {"TOTAL_PUCCO_COUNT", -3, &Data::total_pucco_count, 0},
      {"TOTAL_PUCCO_COUNT", 100000, &Data::total_pucco_count, 99999},
      {"TOTAL_PUCCO_COUNT", INT_MAX, &Data::total_pucco_count, 99999},
      {"POWER", 61, &Data::power, 60},
      {"POWER", -5, &Data::power, 0},
      {"ENEMY_HP", 250, &Data::enemy_hp, 200},
      {"ENEMY_ENABLE", 2, &Data::enemy_enable, 1},
      {"ENDING_NOW", 7, &Data::ending_now, 1},
      {"GAME_TURN", 1000, &Data::game_turn, 999},
      {"GAME_TURN", -1, &Data::game_turn, 0},
      {"PUCCO_TYPE", 2, &Data::pucco_type, 1},
      {"PUCCO_TYPE", -1, &Data::pucco_type, 0},
      {"RARE", 3, &Data::rare, 1},
      {"RARE_LEEVL", 4, &Data::rare_level, 3},
      {"RARE_LEEVL", -1, &Data::rare_level, 0},
      {"RARE_ENABLED_2", 9, &Data::rare_enabled[2], 1},
      {"LEVEL_ENABLED_1_7", 2, &Data::level_enabled[1][7], 1},
      {"LEVEL_ENABLED_0_3", -4, &Data::level_enabled[0][3], 0},
      {"ENDING_ENABLED_3", 2, &Data::ending_enabled[3], 1},
      {".VOLUME_OFF", 2, &Data::volume_off, 1},
      {".REVIEW_NO", -1, &Data::review_no, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    Data::Reset();
    engine::Log::Reset();
    // A game in progress, so that the first-run rival write stays out of the way.
    store.ints = {{"ENEMY_HP", 200}};
    store.ints[c.key] = c.stored;
    store.ops.clear();
    Data::Init();

    EXPECT_EQ(*c.field, c.loaded);
    EXPECT_EQ(store.GetInt(c.key), c.stored);
    EXPECT_TRUE(store.ops.empty());
    EXPECT_EQ(LogLinesWith("out of range"),
              std::vector<std::string>{"Data: " + std::string(c.key) + " " + std::to_string(c.stored) +
                                       " out of range, using " + std::to_string(c.loaded)});
  }
}

TEST_F(DataInit, RivalHealthIsCorrectedBeforeTheFirstRunRule) {
  const struct {
    int enemy_enable, stored_hp, loaded_hp, stored_after;
  } cases[] = {
      {0, -40, 200, 200},  // no rival yet: a brand-new one at full health
      {1, -40, 0, -40},    // rival on the field: beaten, nothing written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enemy_enable);
    Data::Reset();
    store.ints = {{"ENEMY_ENABLE", c.enemy_enable}, {"ENEMY_HP", c.stored_hp}};
    Data::Init();
    EXPECT_EQ(Data::enemy_hp, c.loaded_hp);
    EXPECT_EQ(store.GetInt("ENEMY_HP"), c.stored_after);
  }
}

TEST_F(DataInit, RunsOncePerProcessUntilReset) {
  store.ints["GAME_TURN"] = 4;
  Data::Init();
  Data::Init();
  EXPECT_EQ(Data::EXP_MAX, 2969);
  EXPECT_EQ(Data::PUCCO_EXP, 6);
  EXPECT_EQ(Data::ENEMY_DAMAGE, 60);
  EXPECT_EQ(LogLinesWith("Init already ran").size(), 1u);

  Data::level = 5;
  Data::rare_enabled[1] = 1;
  Data::Reset();
  EXPECT_EQ(Data::level, 0);
  EXPECT_EQ(Data::rare_enabled[1], 0);
  EXPECT_EQ(Data::EXP_MAX, 0);
  EXPECT_EQ(Data::PUCCO_EXP, 3);
  EXPECT_EQ(Data::ENEMY_DAMAGE, 30);
  EXPECT_EQ(Data::enemy_hp, 0);
  EXPECT_EQ(Data::LINK_ANDROID_EN, "");
  Data::Init();
  EXPECT_EQ(Data::EXP_MAX, 2969);
  EXPECT_EQ(Data::PUCCO_EXP, 6);
}

}  // namespace
}  // namespace test
