// The herd against clocks that jump: set back, the end of daylight saving, a flight west,
// years far ahead, and a stored recharge longer than the game ever gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/field_game_fixture.h"

namespace {

using game::PuccoManager;
namespace keys = game::keys;

constexpr int HOUR = 3600;
constexpr int64_t TICKS_PER_SECOND = 10000000;
constexpr int64_t LONGEST = int64_t{PuccoManager::CHARGE_MAX} + PuccoManager::CHARGE_SUB;
constexpr double YEAR = 365.25 * 24 * HOUR;

enum class When { RUNNING, AT_LOAD };

struct ClockCase {
  const char* name;
  When when;
  int offset_before, offset_after;  // local offset from UTC, seconds
  double advance;                   // seconds the Unix time moves meanwhile
  bool long_over;                   // the recharges began so far back that they are over
  int64_t stored_limit;             // written for slot 0 before the change; 0 keeps the game's own
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase CASES[] = {
    {"BackADayWhileRunning", When::RUNNING, 9 * HOUR, 9 * HOUR, -24.0 * HOUR, false, 0},
    {"BackADayAtLoad", When::AT_LOAD, 9 * HOUR, 9 * HOUR, -24.0 * HOUR, false, 0},
    {"DaylightSavingEndsWhileRunning", When::RUNNING, 2 * HOUR, 1 * HOUR, 0, false, 0},
    {"DaylightSavingEndsAtLoad", When::AT_LOAD, 2 * HOUR, 1 * HOUR, 0, false, 0},
    // Ten hours in the air, seventeen hours west: the local clock reads seven hours earlier.
    {"TokyoToLosAngelesWhileRunning", When::RUNNING, 9 * HOUR, -8 * HOUR, 10.0 * HOUR, false, 0},
    {"TokyoToLosAngelesAtLoad", When::AT_LOAD, 9 * HOUR, -8 * HOUR, 10.0 * HOUR, false, 0},
    {"ThirtyThousandYearsOnWhileRunning", When::RUNNING, 9 * HOUR, 9 * HOUR, 30000 * YEAR, true, 0},
    {"ThirtyThousandYearsOnAtLoad", When::AT_LOAD, 9 * HOUR, 9 * HOUR, 30000 * YEAR, true, 0},
    // A clock set back past year 1: the tick count goes negative and the timers run on.
    {"BackBeforeYearOneWhileRunning", When::RUNNING, 9 * HOUR, 9 * HOUR, -2100 * YEAR, false, 0},
    {"BackBeforeYearOneAtLoad", When::AT_LOAD, 9 * HOUR, 9 * HOUR, -2100 * YEAR, false, 0},
    {"StoredLimitTooLong", When::AT_LOAD, 9 * HOUR, 9 * HOUR, 0, false, 10 * HOUR * TICKS_PER_SECOND},
};

constexpr std::array<int, 3> EATEN = {0, 4, 7};

class HerdClock : public test::FieldGameFixture, public ::testing::WithParamInterface<ClockCase> {
 protected:
  int LimitLines() {
    int n = 0;
    for (const std::string& line : engine::Log::Recent()) n += line.find(keys::FoodChargeLimit(0)) != std::string::npos;
    return n;
  }
  // What the slot holds in memory is what the store holds.
  void ExpectStored(int i) {
    EXPECT_EQ(engine::Prefs::GetString(keys::FoodChargeTime(i)), std::to_string(herd().food_time[i])) << "slot " << i;
    EXPECT_EQ(engine::Prefs::GetString(keys::FoodChargeLimit(i)), std::to_string(herd().food_limit[i])) << "slot " << i;
  }
};

TEST_P(HerdClock, NoFoodStaysOffTheFieldLongerThanItsRecharge) {
  const ClockCase& c = GetParam();
  clock.SetUtcOffset(c.offset_before);
  StartWithHerdBack();
  std::array<int64_t, EATEN.size()> started{}, limit{};
  for (size_t k = 0; k < EATEN.size(); ++k) {
    herd().Charge(EATEN[k], PuccoManager::CHARGE_MAX);  // as a meal does
    started[k] = herd().food_time[EATEN[k]];
    limit[k] = herd().food_limit[EATEN[k]];
  }
  if (c.stored_limit) {
    engine::Prefs::SetString(keys::FoodChargeLimit(EATEN[0]), std::to_string(c.stored_limit));
    engine::Prefs::Save();
    limit[0] = LONGEST;
  }

  engine::Log::Reset();
  if (c.when == When::AT_LOAD) {
    game->SaveOnExit();
    game.reset();
  }
  clock.SetUtcOffset(c.offset_after);
  clock.Advance(c.advance);
  if (c.when == When::AT_LOAD) Start();
  const int64_t changed = NowTicks();
  Frames(PuccoManager::FOOD_MAX + 2);  // long enough for every slot that is due to come back

  for (size_t k = 0; k < EATEN.size(); ++k) {
    const int i = EATEN[k];
    SCOPED_TRACE("slot " + std::to_string(i));
    EXPECT_EQ(herd().food_state[i] == FOOD_STATE::ENABLE, c.long_over);
    EXPECT_EQ(herd().food_limit[i], limit[k]) << "the recharge keeps its length";
    EXPECT_NE(herd().food_time[i], 0) << "0 is no timer at all";
    EXPECT_LE(herd().food_time[i], NowTicks()) << "no recharge begins later than now";
    if (c.long_over) EXPECT_EQ(herd().food_time[i], started[k]);
    else EXPECT_GE(herd().food_time[i], changed) << "restarted when the clock changed";
    ExpectStored(i);
  }
  EXPECT_EQ(LimitLines(), c.stored_limit ? 1 : 0);

  // What was mended was saved: a killed process finds it, and says nothing more.
  const auto times = herd().food_time;
  engine::Log::Reset();
  Restart(false);
  Frames(1);
  for (int i : EATEN) EXPECT_EQ(herd().food_time[i], times[i]) << "slot " << i;
  EXPECT_EQ(LimitLines(), 0);

  // Each is back once its own recharge has passed.
  clock.Advance(static_cast<double>(LONGEST / TICKS_PER_SECOND));
  Frames(PuccoManager::FOOD_MAX + 2);
  for (int i : EATEN) EXPECT_EQ(herd().food_state[i], FOOD_STATE::ENABLE) << "slot " << i;

  // A meal at the new clock stores a start that a later start can read back.
  herd().Charge(EATEN[0], PuccoManager::CHARGE_MAX);
  EXPECT_EQ(herd().food_time[EATEN[0]], NowTicks());
  EXPECT_NE(herd().food_time[EATEN[0]], 0);
  ExpectStored(EATEN[0]);
}

// A watched video brings the herd back at any clock: a restored slot counts as over even
// where the clock reads before the stamp that marks it.
TEST_F(HerdClock, ARewardBringsTheHerdBackBeforeYearOne) {
  clock.Advance(-2100 * YEAR);
  StartWithHerdBack();
  for (int i : EATEN) herd().Charge(i, PuccoManager::CHARGE_MAX);
  Frames(2);
  herd().RestorePucco();
  engine::Prefs::Save();
  Frames(PuccoManager::FOOD_MAX + 2);
  for (int i : EATEN) EXPECT_EQ(herd().food_state[i], FOOD_STATE::ENABLE) << "slot " << i;
}

// A timer that is not a tick count is told in one line of plain text, whatever bytes it holds,
// and a negative length is no length.
TEST_F(HerdClock, AnUnreadableTimerIsOneLineOfPlainText) {
  Start();
  engine::Prefs::SetString(keys::FoodChargeTime(0), "12\x1b[2J\n\xff");
  engine::Prefs::SetString(keys::FoodChargeTime(1), "1");
  engine::Prefs::SetString(keys::FoodChargeLimit(1), "-5");
  engine::Prefs::Save();
  engine::Log::Reset();
  Restart();
  Frames(1);  // the herd reads its timers at scene start
  std::vector<std::string> lines;
  for (const std::string& line : engine::Log::Recent())
    if (line.starts_with("FOOD TIMER")) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
  for (const std::string& line : lines)
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char b) { return b >= 0x20 && b < 0x7f; })) << line;
  EXPECT_NE(lines[0].find(keys::FoodChargeTime(0) + " = \"12\\x1b[2J\\n\\xff\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(keys::FoodChargeLimit(1)), std::string::npos) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Clocks, HerdClock, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
