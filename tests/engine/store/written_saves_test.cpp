// The store's count of written saves, which tells the browser's backend when the data folder
// must be copied to IndexedDB: a save that wrote nothing or failed leaves it, one whose writes
// reached the file moves it, and so does a file made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using Journal = SqlitePreferenceStore::Journal;
using Fault = test::FaultyVfs::Fault;

struct Step {
  const char* name;
  std::function<void(SqlitePreferenceStore&, test::FaultyVfs&, const std::string& path)> act;
  unsigned long long moves;  // by how much the count moves
};

const Step STEPS[] = {
    {"a save with nothing written", [](auto& s, auto&, auto&) { s.Save(); }, 0},
    {"a save of one write", [](auto& s, auto&, auto&) { s.SetInt("PUCCO_EXP", 1), s.Save(); }, 1},
    {"one save of a meal's writes",
     [](auto& s, auto&, auto&) { s.SetInt("PUCCO_EXP", 2), s.SetString("FOOD_CHARGE_TIME_0", "7"), s.Save(); }, 1},
    {"writes no save followed", [](auto& s, auto&, auto&) { s.SetInt("PUCCO_EXP", 3); }, 0},
    {"saves on a full disk",
     [](auto& s, auto& vfs, auto&) {
       vfs.fault = Fault::DISK_FULL;
       s.Save();
       s.SetInt("PUCCO_LEVEL", 2), s.Save();
     },
     0},
    {"the first save once the disk has room", [](auto& s, auto& vfs, auto&) { vfs.fault = Fault::NONE, s.Save(); }, 1},
    {"a save after the file was deleted, nothing waiting",
     [](auto& s, auto&, auto& path) { std::filesystem::remove(path), s.Save(); }, 1},
};

TEST(WrittenSaves, MoveOnlyWithSavesThatReachedTheFile) {
  for (Journal journal : {Journal::Wal, Journal::Rollback}) {
    SCOPED_TRACE(journal == Journal::Wal ? "write-ahead log" : "rollback journal");
    test::TempFolder folder;
    const std::string path = folder / "prefs.db";
    test::FaultyVfs vfs;
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, journal, error);
    ASSERT_TRUE(store) << error;
    for (const Step& step : STEPS) {
      SCOPED_TRACE(step.name);
      const unsigned long long before = store->WrittenSaves();
      step.act(*store, vfs, path);
      EXPECT_EQ(store->WrittenSaves() - before, step.moves);
    }
    store.reset();
    store = SqlitePreferenceStore::Open(path, journal, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("PUCCO_LEVEL"), 2) << "the write kept through the full disk was saved";
    EXPECT_EQ(store->GetInt("PUCCO_EXP"), 3);
  }
}

}  // namespace
}  // namespace engine
