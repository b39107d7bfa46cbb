// The store failing under a game in play: a full disk during saves, a store file that can only
// be read, a store file damaged between two runs. The game plays on, says once what failed,
// saves again once it can and never loses what it had saved before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/autoplay/autoplay.h"
#include "app/automation/script_runner.h"
#include "engine/core/log.h"
#include "game/state/data.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/game_fixture.h"

namespace {

using Fault = engine::test::FaultyVfs::Fault;
using game::Data;

// Every saved key with its value as text, read past the faulty file system as another program would.
std::map<std::string, std::string> Saved(const std::string& path) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return rows;
}

size_t LinesWith(const std::string& text) {
  return static_cast<size_t>(std::ranges::count_if(engine::Log::Recent(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

class StoreFaults : public test::GameFixture {
 protected:
  std::string StorePath() const { return options.data_dir + "/prefs.db"; }
  // Autoplay until `text` holds; false when it never did.
  bool PlayUntil(app::Autoplay& autoplay, const std::string& text, int64_t frames = 1000000) {
    std::string error;
    const auto until = app::StateCondition::Parse(text, error);
    return until && autoplay.PlayUntil(&*until, frames, app::ScriptRunner::STEP, error);
  }
  // Meals go on: the count of eaten food puccos grows by `meals`.
  bool Eat(app::Autoplay& autoplay, int meals) {
    return PlayUntil(autoplay, "Data.total_pucco_count>=" + std::to_string(Data::total_pucco_count + meals));
  }
  // A game played until `until` holds, then closed as a player closes it; false when it never held.
  bool PlayARun(const std::string& until) {
    app::Autoplay autoplay(options, platform, &clock, nullptr);
    std::string error;
    if (!autoplay.Start(error) || !PlayUntil(autoplay, until)) return false;
    autoplay.game().SaveOnExit();
    return true;
  }
  engine::test::FaultyVfs vfs;
};

}  // namespace

TEST_F(StoreFaults, AFullDiskIsToldOnceTheGamePlaysOnAndSavesAgainWhenThereIsRoom) {
  auto owned = std::make_unique<app::Autoplay>(options, platform, &clock, nullptr);
  app::Autoplay& autoplay = *owned;
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;
  ASSERT_TRUE(PlayUntil(autoplay, "Data.level>=2"));
  ASSERT_TRUE(Eat(autoplay, 1));
  const auto before = Saved(StorePath());
  ASSERT_EQ(before.at("PUCCO_LEVEL"), std::to_string(Data::level));

  vfs.fault = Fault::DISK_FULL;
  engine::Log::Reset();
  const int level = Data::level;
  ASSERT_TRUE(PlayUntil(autoplay, "Data.level>=" + std::to_string(level + 1))) << "the game plays on";
  ASSERT_TRUE(Eat(autoplay, 3));
  EXPECT_EQ(LinesWith("store fault"), 1u);
  EXPECT_EQ(Saved(StorePath()), before) << "a failed save spoils nothing saved";

  vfs.fault = Fault::NONE;
  ASSERT_TRUE(Eat(autoplay, 1));
  EXPECT_EQ(LinesWith("store fault cleared"), 1u);
  EXPECT_EQ(LinesWith("store fault"), 2u) << "the start and the clear, nothing in between";
  const auto after = Saved(StorePath());
  EXPECT_EQ(after.at("TOTAL_PUCCO_COUNT"), std::to_string(Data::total_pucco_count));
  EXPECT_EQ(after.at("PUCCO_LEVEL"), std::to_string(level + 1)) << "the rise made during the fault";
  for (const auto& [key, value] : before) {
    if (key.starts_with("LEVEL_ENABLED") || key.starts_with("ENDING_ENABLED")) {
      EXPECT_EQ(after.at(key), value) << key;
    }
  }

  // A kill now loses nothing the game holds: what it did during the fault was saved too.
  const nlohmann::json held = app::SavedProgress::Now().ToJson();
  owned.reset();
  Start();
  EXPECT_EQ(app::SavedProgress::Now().ToJson(), held);
}

// Autoplay reports only what is saved: nothing while the disk is full, and once it has room
// again the progress as it then stands, which a killed game finds.
TEST_F(StoreFaults, AutoplayReportsNothingWhileAFaultLastsAndThenOnlyWhatIsSaved) {
  std::ostringstream report;
  auto owned = std::make_unique<app::Autoplay>(options, platform, &clock, &report);
  app::Autoplay& autoplay = *owned;
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;
  ASSERT_TRUE(PlayUntil(autoplay, "Data.level>=1"));
  vfs.fault = Fault::DISK_FULL;
  ASSERT_TRUE(Eat(autoplay, 1));  // the frame that meets the fault
  const std::string before = report.str();
  ASSERT_TRUE(Eat(autoplay, 3));
  EXPECT_EQ(report.str(), before) << "reported while the disk was full";

  vfs.fault = Fault::NONE;
  ASSERT_TRUE(Eat(autoplay, 1));
  const std::string text = report.str();
  ASSERT_GT(text.size(), before.size());
  const size_t last = text.rfind('\n', text.size() - 2) + 1;
  const nlohmann::json reported = nlohmann::json::parse(text.substr(last));
  EXPECT_EQ(reported["Data"]["total_pucco_count"], Data::total_pucco_count);
  owned.reset();  // killed: nothing more is saved
  Start();
  EXPECT_EQ(app::SavedProgress::Now().ToJson(), reported["Data"]);
}

TEST_F(StoreFaults, AStoreThatCanOnlyBeReadIsToldOnceAndKeepsEveryByte) {
  ASSERT_TRUE(PlayARun("Data.level>=1"));
  const auto before = Saved(StorePath());
  const std::string bytes = engine::test::ReadBytes(StorePath());

  vfs.fault = Fault::READ_ONLY;
  engine::Log::Reset();
  ASSERT_TRUE(PlayARun("Data.total_pucco_count>=" + std::to_string(std::stoi(before.at("TOTAL_PUCCO_COUNT")) + 10)))
      << "the game plays on";
  EXPECT_EQ(LinesWith("store fault"), 1u);
  EXPECT_NE(LinesWith("readonly database"), 0u);
  EXPECT_EQ(Saved(StorePath()), before);
  EXPECT_TRUE(engine::test::ReadBytes(StorePath()) == bytes);

  vfs.fault = Fault::NONE;
  Start();
  EXPECT_EQ(Data::level, std::stoi(before.at("PUCCO_LEVEL")));
  EXPECT_EQ(Data::total_pucco_count, std::stoi(before.at("TOTAL_PUCCO_COUNT")));
}

TEST_F(StoreFaults, AStoreDamagedBetweenRunsIsMovedAsideWithItsBytesAndANewGameIsSaved) {
  ASSERT_TRUE(PlayARun("Data.level>=1"));
  // The second page overwritten, as a failing flash card might.
  std::string bytes = engine::test::ReadBytes(StorePath());
  ASSERT_GE(bytes.size(), 8192u);
  bytes.replace(4096, 4096, std::string(4096, '\x5a'));
  engine::test::WriteBytes(StorePath(), bytes);

  engine::Log::Reset();
  app::Autoplay autoplay(options, platform, &clock, nullptr);
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;
  ASSERT_EQ(LinesWith("was not a readable store"), 1u);
  std::string moved;
  for (const auto& entry : std::filesystem::directory_iterator(options.data_dir))
    if (const std::string name = entry.path().filename().string();
        name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      moved = entry.path().string();
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(LinesWith(moved), 1u) << "the line names where the old save went";
  EXPECT_TRUE(engine::test::ReadBytes(moved) == bytes);

  EXPECT_EQ(Data::level, 0) << "a fresh game";
  ASSERT_TRUE(Eat(autoplay, 3));
  EXPECT_EQ(Saved(StorePath()).at("TOTAL_PUCCO_COUNT"), "3");
}
