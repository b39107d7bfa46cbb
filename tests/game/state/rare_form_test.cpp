#include <set>
#include <string>
#include <vector>

#include "tests/game/state/data_fixture.h"

namespace test {
namespace {

using game::Data;

class DataRareForm : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Start();
  }

  // A game where every ending has been seen, at the given line and level.
  void Arm(uint32_t seed, int type, int level, std::array<int, 4> discovered = {}) {
    engine::Random::Seed(seed);
    Data::ending_enabled = {1, 1, 1, 1};
    Data::pucco_type = type;
    Data::level = level;
    Data::rare = 0;
    Data::rare_level = 0;
    Data::rare_enabled = discovered;
    store.ops.clear();
  }

  // The generator's next value, to tell how many draws were made before it.
  static int NextDraw() { return engine::Random::Range(0, 1 << 30); }

  static int DrawAfterSeed(uint32_t seed) {
    engine::Random::Seed(seed);
    return NextDraw();
  }
};

TEST_F(DataRareForm, NeedsEveryEndingAndDrawsNothingWithout) {
  Arm(3, 0, 3);
  Data::ending_enabled = {1, 1, 1, 0};
  Data::rare = 1;
  EXPECT_FALSE(Data::SelectRarePucco());
  EXPECT_EQ(Data::rare, 1);
  EXPECT_TRUE(store.ops.empty());
  const int next = NextDraw();
  EXPECT_EQ(next, DrawAfterSeed(3));
}

TEST_F(DataRareForm, LastsOnlyUntilTheNextLevelUp) {
  Arm(3, 0, 3);
  Data::rare = 1;
  Data::rare_level = 2;
  EXPECT_FALSE(Data::SelectRarePucco());
  EXPECT_EQ(Data::rare, 0);
  EXPECT_EQ(Data::rare_level, 2);
  EXPECT_EQ(store.ops, (std::vector<std::string>{"RARE=0", "save"}));
  const int next = NextDraw();
  EXPECT_EQ(next, DrawAfterSeed(3));
}

TEST_F(DataRareForm, NeverStartsAtARiseFromLevelZeroOrSix) {
  int from_five = 0;
  for (uint32_t seed = 0; seed < 500; ++seed) {
    for (int type = 0; type < 2; ++type) {
      for (int level : {0, 5, 6}) {
        SCOPED_TRACE(std::to_string(seed) + " type " + std::to_string(type) + " level " + std::to_string(level));
        Arm(seed, type, level);
        Data::exp = Data::LEVEL_EXP[level + 1];
        ASSERT_TRUE(Data::UpdateExp(0));
        if (level == 5) {
          from_five += Data::rare;
          continue;
        }
        EXPECT_EQ(Data::rare, 0);
        EXPECT_EQ(Data::rare_enabled, (std::array<int, 4>{}));
      }
    }
  }
  EXPECT_GT(from_five, 0);
}

TEST_F(DataRareForm, DrawsTheSameWhetherOrNotTheLevelAllowsAForm) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE(seed);
    Arm(seed, seed % 2, 3, {1, 0, 0, 1});
    Data::SelectRarePucco();
    const int after_allowed = NextDraw();
    for (int level : {0, 6}) {
      Arm(seed, seed % 2, level, {1, 0, 0, 1});
      Data::SelectRarePucco();
      EXPECT_EQ(NextDraw(), after_allowed);
    }
  }
}

TEST_F(DataRareForm, ChoosesOnlyFormsOfTheLineAndReachesEachOfThem) {
  for (int type = 0; type < 2; ++type) {
    std::set<int> reached;
    for (uint32_t seed = 0; seed < 400; ++seed) {
      Arm(seed, type, 1 + seed % 5);
      if (!Data::SelectRarePucco()) continue;
      const int f = Data::rare_level;
      SCOPED_TRACE(std::to_string(seed) + " form " + std::to_string(f));
      EXPECT_EQ(f % 2, type);
      EXPECT_EQ(Data::rare, 1);
      EXPECT_EQ(Data::rare_enabled[f], 1);
      EXPECT_EQ(store.ops, (std::vector<std::string>{"RARE_ENABLED_" + std::to_string(f) + "=1", "RARE=1",
                                                     "RARE_LEEVL=" + std::to_string(f), "save"}));
      reached.insert(f);
    }
    EXPECT_EQ(reached, (type == 0 ? std::set<int>{0, 2} : std::set<int>{1, 3}));
  }
}

TEST_F(DataRareForm, ANewFormComesHalfTheTimeAKnownOneAFifth) {
  const struct {
    std::array<int, 4> discovered;
    double low, high;
  } cases[] = {{{0, 0, 0, 0}, 0.45, 0.55}, {{1, 1, 1, 1}, 0.16, 0.24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.low);
    int evolved = 0;
    const int runs = 4000;
    for (int seed = 0; seed < runs; ++seed) {
      Arm(seed, seed % 2, 3, c.discovered);
      evolved += Data::SelectRarePucco();
    }
    EXPECT_GT(evolved, c.low * runs);
    EXPECT_LT(evolved, c.high * runs);
  }
}

}  // namespace
}  // namespace test
