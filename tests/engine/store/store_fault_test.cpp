// A store that cannot write says so when the trouble starts and when it is over,
// not at every meal.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using Fault = test::FaultyVfs::Fault;

// What one meal writes: experience, then the slot's timer, each saved at once.
void Meal(PreferenceStore& store, int n) {
  store.SetInt("PUCCO_EXP", n);
  store.SetInt("PUCCO_TOTAL_EXP", n * 2);
  store.Save();
  store.SetString("FOOD_CHARGE_TIME_0", std::to_string(n));
  store.SetString("FOOD_CHARGE_LIMIT_0", "60");
  store.Save();
}

std::vector<std::string> Lines() { return {Log::Recent().begin(), Log::Recent().end()}; }

struct FaultCase {
  const char* name;
  Fault fault;
  bool from_open;      // the fault is there when the store opens, as a read-only file is
  const char* reason;  // what the first line says
  bool clears;         // whether it can go away under the running store
};

const FaultCase FAULTS[] = {
    {"disk full", Fault::DISK_FULL, false, "database or disk is full", true},
    {"read-only file", Fault::READ_ONLY, true, "readonly database", false},
};

TEST(StoreFault, IsLoggedWhenItStartsAndWhenItClears) {
  for (const FaultCase& c : FAULTS) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const std::string path = folder / "prefs.db";
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store);
    store->SetInt("LEVEL", 3);
    store->Save();
    store.reset();

    test::FaultyVfs vfs;
    if (c.from_open) vfs.fault = c.fault;
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    vfs.fault = c.fault;
    Log::Reset();
    for (int n = 1; n <= 5; ++n) Meal(*store, n);
    ASSERT_EQ(Lines().size(), 1u) << testing::PrintToString(Lines());
    EXPECT_NE(Lines()[0].find("store fault"), std::string::npos) << Lines()[0];
    EXPECT_NE(Lines()[0].find(c.reason), std::string::npos) << Lines()[0];

    vfs.fault = Fault::NONE;
    Meal(*store, 6);
    if (!c.clears) {
      EXPECT_EQ(Lines().size(), 1u) << testing::PrintToString(Lines());
      store.reset();
      store = SqlitePreferenceStore::Open(path, error);
      ASSERT_TRUE(store);
      EXPECT_EQ(store->GetInt("LEVEL"), 3);
      EXPECT_FALSE(store->HasKey("PUCCO_EXP"));
      continue;
    }
    ASSERT_EQ(Lines().size(), 2u) << testing::PrintToString(Lines());
    EXPECT_NE(Lines()[1].find("cleared"), std::string::npos) << Lines()[1];
    // A new fault after the clear is a new start.
    vfs.fault = c.fault;
    Meal(*store, 7);
    Meal(*store, 8);
    vfs.fault = Fault::NONE;
    Meal(*store, 9);
    EXPECT_EQ(Lines().size(), 4u) << testing::PrintToString(Lines());
    store.reset();
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("PUCCO_EXP"), 9);
    EXPECT_EQ(store->GetString("FOOD_CHARGE_TIME_0"), "9");
  }
}

// A full disk rolls the open transaction back; the writes made under it are still the game's,
// and go into the store with the first save after the disk has room again.
TEST(StoreFault, WritesMadeDuringAFullDiskAreSavedOnceItHasRoom) {
  test::TempFolder folder;
  const std::string path = folder / "prefs.db";
  test::FaultyVfs vfs;
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, error);
  ASSERT_TRUE(store);
  store->SetInt("PUCCO_LEVEL", 2);
  store->SetString("gone", "soon");
  store->Save();

  vfs.fault = Fault::DISK_FULL;
  store->SetInt("PUCCO_LEVEL", 3);
  store->SetInt("LEVEL_ENABLED_0_3", 1);
  store->DeleteKey("gone");
  store->Save();
  EXPECT_EQ(store->GetInt("PUCCO_LEVEL"), 3) << "the game reads what it wrote";
  Meal(*store, 4);
  vfs.fault = Fault::NONE;
  Meal(*store, 5);
  store.reset();

  store = SqlitePreferenceStore::Open(path, error);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("PUCCO_LEVEL"), 3);
  EXPECT_EQ(store->GetInt("LEVEL_ENABLED_0_3"), 1);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetInt("PUCCO_EXP"), 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Another connection holds the write lock: a write inside our transaction fails, yet the
// transaction commits, having written nothing. That write is kept, no "cleared" is claimed for an
// empty commit, and the first save once the lock is gone writes it, whether the lock went before
// the save that committed the empty transaction or only after it.
TEST(StoreFault, AWriteRefusedByAnotherConnectionsLockIsKeptAndTheNextSaveWritesIt) {
  for (bool released_before_the_save : {true, false}) {
    SCOPED_TRACE(released_before_the_save ? "lock gone before the save" : "lock gone after it");
    test::TempFolder folder;
    const std::string path = folder / "prefs.db";
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store);
    store->SetInt("PUCCO_LEVEL", 2);
    store->Save();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const auto stored = [&]() -> int {
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'PUCCO_EXP'", -1, &q, nullptr);
      const int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
      sqlite3_finalize(q);
      return v;
    };
    ASSERT_EQ(Exec(other, "BEGIN IMMEDIATE"), SQLITE_OK);
    Log::Reset();
    store->SetInt("PUCCO_EXP", 5);
    ASSERT_EQ(Lines().size(), 1u) << testing::PrintToString(Lines());
    EXPECT_NE(Lines()[0].find("store fault"), std::string::npos) << Lines()[0];
    if (!released_before_the_save) {
      store->Save();  // commits the transaction the write failed in; the write is refused again
      EXPECT_EQ(stored(), -1);
      EXPECT_EQ(Lines().size(), 1u) << "an empty commit cleared nothing: " << testing::PrintToString(Lines());
    }
    ASSERT_EQ(Exec(other, "COMMIT"), SQLITE_OK);
    store->Save();
    EXPECT_EQ(stored(), 5) << "kept, and written by the save";
    ASSERT_EQ(Lines().size(), 2u) << testing::PrintToString(Lines());
    EXPECT_NE(Lines()[1].find("cleared"), std::string::npos) << Lines()[1];
    sqlite3_close(other);
  }
}

}  // namespace
}  // namespace engine
