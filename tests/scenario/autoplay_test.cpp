// Whole games played by autoplay from a fresh store, with nothing but taps: the first two
// endings, the rival's two, a rare form once every ending is seen; after each stop the store
// holds what the game promised.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/automation/script_runner.h"
#include "app/automation/state_json.h"
#include "engine/core/game_time.h"
#include "engine/store/sqlite_preference_store.h"
#include "game/state/data_keys.h"
#include "tests/support/game_fixture.h"

namespace {

namespace keys = game::keys;
using nlohmann::json;

// Far more frames than any of these games takes (the longest about 400,000).
constexpr int64_t FRAME_BUDGET = 2000000;

struct Stage {
  const char* until;
  int launches;  // the retry of each earlier game closed the app and it was launched again
  bool or_later;  // a rare form comes by chance: it may take more games
  std::vector<std::pair<std::string, int>> saved;  // keys the store must hold, with their values
};

const std::vector<Stage> STAGES = {
    {"Data.ending_enabled.0==1", 1, false,
     {{keys::EndingEnabled(0), 1}, {keys::ENDING_NOW, 1}, {keys::PUCCO_LEVEL, 6}, {keys::PUCCO_TYPE, 0},
      {keys::LevelEnabled(0, 6), 1}}},
    {"Data.ending_enabled.1==1", 2, false,
     {{keys::EndingEnabled(0), 1}, {keys::EndingEnabled(1), 1}, {keys::PUCCO_TYPE, 1}, {keys::PUCCO_LEVEL, 6},
      {keys::LevelEnabled(0, 6), 1}, {keys::LevelEnabled(1, 6), 1}}},
    // The rival beaten: its health is spent and the last level-up reached level 7.
    {"Data.ending_enabled.2==1", 3, false,
     {{keys::EndingEnabled(2), 1}, {keys::PUCCO_LEVEL, 7}, {keys::ENEMY_HP, 0}, {keys::ENEMY_ENABLE, 0},
      {keys::LevelEnabled(0, 7), 1}, {keys::LevelEnabled(1, 6), 1}, {keys::EndingEnabled(1), 1}}},
    {"Data.ending_enabled.3==1", 4, false,
     {{keys::EndingEnabled(3), 1}, {keys::PUCCO_TYPE, 1}, {keys::PUCCO_LEVEL, 7}, {keys::LevelEnabled(1, 7), 1},
      {keys::LevelEnabled(0, 7), 1}, {keys::EndingEnabled(2), 1}}},
    {"Data.rare==1", 5, true,
     {{keys::RARE, 1}, {keys::EndingEnabled(0), 1}, {keys::EndingEnabled(3), 1}, {keys::LevelEnabled(1, 7), 1}}},
};

class Autoplay : public test::GameFixture {
 protected:
  // What another reader of the folder finds saved, while the game still runs.
  std::unique_ptr<engine::SqlitePreferenceStore> SavedStore() {
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(options.data_dir + "/prefs.db", error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  static std::vector<json> Lines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
};

}  // namespace

TEST_F(Autoplay, PlaysFromAFreshStoreThroughEveryEndingToARareFormWithTapsAlone) {
  std::ostringstream report;
  app::Autoplay autoplay(options, platform, &clock, &report);
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;
  int taps = 0;
  for (const Stage& stage : STAGES) {
    SCOPED_TRACE(stage.until);
    const auto until = app::StateCondition::Parse(stage.until, error);
    ASSERT_TRUE(until) << error;
    report.str("");
    ASSERT_TRUE(autoplay.PlayUntil(&*until, FRAME_BUDGET, app::ScriptRunner::STEP, error)) << error;
    if (stage.or_later) EXPECT_GE(autoplay.launches(), stage.launches);
    else EXPECT_EQ(autoplay.launches(), stage.launches);
    EXPECT_GT(autoplay.player().taps(), taps);
    taps = autoplay.player().taps();

    // It stopped in the frame that reached the condition: the report before that frame's does not hold it.
    const std::vector<json> lines = Lines(report.str());
    ASSERT_GE(lines.size(), 2u);
    const std::string path = std::string(stage.until).substr(0, std::string(stage.until).find('='));
    const json* now = app::FindPath(lines.back(), path);
    const json* before = app::FindPath(lines[lines.size() - 2], path);
    ASSERT_TRUE(now && before) << path;
    EXPECT_EQ(*now, 1);
    EXPECT_NE(*before, 1);
    EXPECT_EQ(lines.back()["frame"], engine::Time::frame_count);

    auto store = SavedStore();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : stage.saved) EXPECT_EQ(store->GetInt(key), value) << key;
    EXPECT_EQ(store->GetInt(keys::GAME_TURN), autoplay.launches() - 1) << "one retry before each launch";
  }
  // The rare form is one the store now counts as discovered.
  auto store = SavedStore();
  EXPECT_EQ(store->GetInt(keys::RareEnabled(store->GetInt(keys::RARE_LEEVL))), 1);
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameGame) {
  std::vector<json> runs;
  for (int run = 0; run < 2; ++run) {
    test::TempDir folder;
    options.data_dir = folder.path.string();
    app::Autoplay autoplay(options, platform, &clock, nullptr);
    std::string error;
    ASSERT_TRUE(autoplay.Start(error)) << error;
    const auto until = app::StateCondition::Parse("Data.level>=3", error);
    ASSERT_TRUE(autoplay.PlayUntil(&*until, FRAME_BUDGET, app::ScriptRunner::STEP, error)) << error;
    json state = app::BuildState(autoplay.game().host().scene());
    runs.push_back({{"frame", state["frame"]}, {"Data", state["Data"]}, {"creatures", state["creatures"]},
                    {"taps", autoplay.player().taps()}});
  }
  EXPECT_EQ(runs[0], runs[1]);
}
