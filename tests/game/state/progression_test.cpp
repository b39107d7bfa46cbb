#include <string>
#include <vector>

#include "tests/game/state/data_fixture.h"

namespace test {
namespace {

using game::Data;
using DataProgression = DataTest;

TEST_F(DataProgression, UpdateExpGainsAtMostOneLevelAndCarriesTheSurplus) {
  const struct {
    int level, exp, type, m;
    bool level_up;
    int level_after, exp_after;
    std::vector<std::string> ops;
  } cases[] = {
      {0, 27, 1, 3, true, 1, 0,
       {"LEVEL_ENABLED_1_1=1", "save", "PUCCO_LEVEL=1", "PUCCO_EXP=0", "PUCCO_TOTAL_EXP=0", "save"}},
      {1, 0, 0, 50, true, 2, 10,
       {"LEVEL_ENABLED_0_2=1", "save", "PUCCO_LEVEL=2", "PUCCO_EXP=10", "PUCCO_TOTAL_EXP=10", "save"}},
      {1, 0, 0, 500, true, 2, 460,
       {"LEVEL_ENABLED_0_2=1", "save", "PUCCO_LEVEL=2", "PUCCO_EXP=460", "PUCCO_TOTAL_EXP=460", "save"}},
      {3, 10, 0, 3, false, 3, 13, {"PUCCO_EXP=13", "PUCCO_TOTAL_EXP=13", "save"}},
      {6, 597, 1, 3, true, 7, 0,
       {"LEVEL_ENABLED_1_7=1", "save", "PUCCO_LEVEL=7", "PUCCO_EXP=0", "PUCCO_TOTAL_EXP=0", "save"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp) + "+" + std::to_string(c.m));
    Restart();
    Data::level = c.level;
    Data::exp = c.exp;
    Data::pucco_type = c.type;
    Data::total_exp = 0;
    EXPECT_EQ(Data::UpdateExp(c.m), c.level_up);
    EXPECT_EQ(Data::level, c.level_after);
    EXPECT_EQ(Data::exp, c.exp_after);
    EXPECT_EQ(Data::prev_level, c.level);
    EXPECT_EQ(Data::level_enabled[c.type][c.level_after], c.level_after == c.level ? 0 : 1);
    EXPECT_EQ(store.ops, c.ops);
  }
}

TEST_F(DataProgression, UpdateExpAtTheLastLevelOnlyTakesTheSnapshot) {
  Start();
  Data::level = 7;
  Data::exp = 5;
  Data::rare = 1;
  Data::rare_level = 2;
  EXPECT_FALSE(Data::UpdateExp(3));
  EXPECT_EQ(Data::exp, 5);
  EXPECT_EQ(Data::prev_level, 7);
  EXPECT_EQ(Data::prev_rare, 1);
  EXPECT_EQ(Data::prev_rare_level, 2);
  EXPECT_TRUE(store.ops.empty());
}

TEST_F(DataProgression, TotalExpAddsTheExperienceAfterTheUpdateUpToTheCap) {
  const struct {
    int level, exp, total, m, total_after;
  } cases[] = {
      {0, 27, 100, 3, 100},  // the level-up leaves 0, not 3
      {2, 5, 100, 3, 108},
      {4, 190, 2960, 3, 2969},
      {5, 0, 2969, 3, 2969},
      {3, 0, 2147483647, 3, 2969},  // a value no sum may overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    Restart();
    Data::level = c.level;
    Data::exp = c.exp;
    Data::total_exp = c.total;
    Data::UpdateExp(c.m);
    EXPECT_EQ(Data::total_exp, c.total_after);
    EXPECT_EQ(store.GetInt("PUCCO_TOTAL_EXP"), c.total_after);
  }
}

TEST_F(DataProgression, GaugeThresholdsByLevel) {
  const struct {
    int level, exp, m;
    int next_exp;
    bool full;
  } cases[] = {
      {0, 27, 3, 30, true}, {0, 26, 3, 30, false}, {4, 399, 1, 400, true}, {5, 599, 1, 600, true},
      {6, 597, 3, 600, true}, {7, 595, 3, 600, false}, {7, 996, 3, 600, true},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp));
    Data::level = c.level;
    Data::exp = c.exp;
    EXPECT_EQ(Data::GetNextExp(), c.next_exp);
    EXPECT_EQ(Data::CheckGaugeMax(c.m), c.full);
  }
}

TEST_F(DataProgression, PuccoCountStopsAtItsCap) {
  store.ints["TOTAL_PUCCO_COUNT"] = 99998;
  Start();
  Data::UpdatePuccoCount();
  EXPECT_EQ(Data::total_pucco_count, 99999);
  EXPECT_EQ(store.ops, (std::vector<std::string>{"TOTAL_PUCCO_COUNT=99999", "save"}));
  store.ops.clear();
  Data::UpdatePuccoCount();
  EXPECT_EQ(Data::total_pucco_count, 99999);
  EXPECT_TRUE(store.ops.empty());
}

TEST_F(DataProgression, ChangePuccoKeepsOnlyAKnownLine) {
  Start();
  Data::ChangePucco(1);
  EXPECT_EQ(Data::pucco_type, 1);
  EXPECT_EQ(store.ops, (std::vector<std::string>{"PUCCO_TYPE=1", "save"}));
  store.ops.clear();
  Data::ChangePucco(2);
  Data::ChangePucco(-1);
  EXPECT_EQ(Data::pucco_type, 1);
  EXPECT_TRUE(store.ops.empty());
  EXPECT_EQ(LogLinesWith("not a creature line").size(), 2u);
}

TEST_F(DataProgression, PowerUpFillsToTheCapAndCallsTheRivalOnce) {
  Start();
  Data::level = 6;
  for (int i = 1; i <= 11; ++i) EXPECT_FALSE(Data::PowerUp()) << i;
  EXPECT_EQ(Data::power, 55);
  EXPECT_TRUE(Data::PowerUp());
  EXPECT_EQ(Data::power, 60);
  EXPECT_EQ(Data::enemy_enable, 1);
  EXPECT_EQ(store.GetInt("ENEMY_ENABLE"), 1);
  EXPECT_FALSE(Data::PowerUp());
  EXPECT_EQ(Data::power, 60);
  EXPECT_EQ(store.GetInt("POWER"), 60);
  EXPECT_EQ(store.saves, 13);
  EXPECT_EQ(LogLinesWith("ENEMY ENABLE").size(), 1u);
}

TEST_F(DataProgression, RivalFallsOnTheHitThatEmptiesItsHealth) {
  // Past zero with the full health, and exactly to zero from health the damage divides.
  const struct {
    int game_turn, hp, hits;
  } cases[] = {{0, 200, 7}, {4, 200, 4}, {0, 60, 2}, {4, 120, 2}, {0, 30, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "turn " << c.game_turn << ", health " << c.hp);
    store.ints["GAME_TURN"] = c.game_turn;
    Restart();
    Data::EnemyEnable();
    EXPECT_EQ(Data::enemy_hp, 200);
    Data::enemy_hp = c.hp;
    for (int i = 1; i < c.hits; ++i) {
      Data::power = 60;
      EXPECT_FALSE(Data::EnemyDamage()) << i;
      EXPECT_EQ(Data::power, 0);
    }
    EXPECT_TRUE(Data::EnemyDamage());
    EXPECT_EQ(Data::enemy_hp, 0);
    EXPECT_EQ(store.GetInt("ENEMY_HP"), 0);
  }
}

TEST_F(DataProgression, DamageBelowZeroStopsAtZero) {
  Start();
  Data::enemy_hp = 20;
  Data::power = 40;
  EXPECT_TRUE(Data::EnemyDamage());
  EXPECT_EQ(Data::enemy_hp, 0);
  EXPECT_EQ(store.ops, (std::vector<std::string>{"POWER=0", "ENEMY_HP=0", "save"}));
}

TEST_F(DataProgression, BeatenRivalLeadsToTheLastLevel) {
  Start();
  Data::level = 6;
  Data::pucco_type = 1;
  Data::EnemyEnable();
  EXPECT_EQ(store.ops, (std::vector<std::string>{"ENEMY_ENABLE=1", "POWER=0", "ENEMY_HP=200", "save"}));
  store.ops.clear();
  Data::EnemyDisable();
  EXPECT_EQ(Data::enemy_enable, 0);
  EXPECT_EQ(Data::exp, 600);
  EXPECT_EQ(store.ops, (std::vector<std::string>{"ENEMY_ENABLE=0", "PUCCO_EXP=600", "save"}));
  EXPECT_TRUE(Data::UpdateExp(0));
  EXPECT_EQ(Data::level, 7);
  EXPECT_EQ(Data::level_enabled[1][7], 1);
}

TEST_F(DataProgression, EndingsAreRecordedByNumber) {
  Start();
  Data::EndingNow();
  Data::EndingEnable(2);
  EXPECT_EQ(Data::ending_now, 1);
  EXPECT_EQ(Data::ending_enabled, (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_EQ(store.ops, (std::vector<std::string>{"ENDING_NOW=1", "save", "ENDING_ENABLED_2=1", "save"}));
  store.ops.clear();
  Data::EndingEnable(4);
  Data::EndingEnable(-1);
  EXPECT_TRUE(store.ops.empty());
  EXPECT_EQ(LogLinesWith("not an ending").size(), 2u);
}

}  // namespace
}  // namespace test
