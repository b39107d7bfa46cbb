#include "engine/store/data_folder_lock.h"

#include "engine/core/log.h"
#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using test::TempFolder;

// Exit codes of a child that tries the lock.
constexpr int REFUSED_CLEARLY = 10, ACQUIRED = 11, REFUSED_OTHERWISE = 12;

int TryInChild(const std::string& folder) {
  return test::WaitChild(test::StartChild([&] {
    std::string error;
    if (DataFolderLock::Acquire(folder, error)) return ACQUIRED;
    return error == "another pucco is already running on data folder " + folder ? REFUSED_CLEARLY
                                                                                : REFUSED_OTHERWISE;
  }));
}

TEST(DataFolderLock, SecondProcessIsRefusedUntilTheFirstLetsGo) {
  TempFolder scratch;
  const std::string folder = scratch / "nested/data";
  std::string error;
  auto first = DataFolderLock::Acquire(folder, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  EXPECT_FALSE(DataFolderLock::Acquire(folder, error));
  EXPECT_EQ(error, "another pucco is already running on data folder " + folder);
  EXPECT_EQ(TryInChild(folder), REFUSED_CLEARLY);

  first.reset();
  EXPECT_EQ(TryInChild(folder), ACQUIRED);
  EXPECT_TRUE(DataFolderLock::Acquire(folder, error)) << error;
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
  TempFolder scratch;
  std::string error;
  std::unique_ptr<DataFolderLock> lock;
  bool held = false;
  const pid_t holder = test::StartHoldingChild(
      [&] { return (lock = DataFolderLock::Acquire(scratch.path(), error)) != nullptr; }, &held);
  EXPECT_TRUE(held);
  EXPECT_FALSE(DataFolderLock::Acquire(scratch.path(), error));
  test::KillChild(holder);
  EXPECT_TRUE(DataFolderLock::Acquire(scratch.path(), error)) << error;
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsAClearError) {
  TempFolder scratch;
  test::WriteBytes(scratch / "file", "not a folder");
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(scratch / "file/data", error));
  EXPECT_NE(error.find(scratch / "file/data"), std::string::npos) << error;
}

// A lock file deleted under the game lets another game lock a new one: from then on the store
// saves nothing, until the lock is ours again.
TEST(DataFolderLock, AStoreSavesNothingWhileAnotherGameHoldsTheLockMadeAfterItsFileWent) {
  TempFolder scratch;
  std::string error;
  auto lock = DataFolderLock::Acquire(scratch.path(), error);
  ASSERT_TRUE(lock);
  ASSERT_EQ(DataFolderLock::HeldOn(scratch.path()), lock.get());
  auto store = SqlitePreferenceStore::Open(scratch / "prefs.db", error);
  ASSERT_TRUE(store);
  store->KeepLock(lock.get());
  store->SetInt("GAME_TURN", 1);
  store->Save();

  std::filesystem::remove(scratch / "pucco.lock");
  std::unique_ptr<DataFolderLock> other;
  bool held = false;
  const pid_t holder = test::StartHoldingChild(
      [&] { return (other = DataFolderLock::Acquire(scratch.path(), error)) != nullptr; }, &held);
  ASSERT_TRUE(held);
  Log::Reset();
  for (int turn = 2; turn <= 4; ++turn) {
    store->SetInt("GAME_TURN", turn);
    store->Save();
  }
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent().front().find("another pucco is already running"), std::string::npos) << Log::Recent().front();
  EXPECT_TRUE(store->HoldsUnsaved());
  EXPECT_EQ(SqlitePreferenceStore::Open(scratch / "prefs.db", error)->GetInt("GAME_TURN"), 1);

  test::KillChild(holder);
  store->Save();
  EXPECT_FALSE(store->HoldsUnsaved());
  EXPECT_EQ(SqlitePreferenceStore::Open(scratch / "prefs.db", error)->GetInt("GAME_TURN"), 4);
}

}  // namespace
}  // namespace engine
