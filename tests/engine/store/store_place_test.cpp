// The store's place taken under a running game (a folder, a FIFO, a link to a device) or its
// file deleted where no new file can be made: the fault is told once and never as cleared while
// no commit reaches the file, the saved game is kept beside it where it can be, and every later
// start goes on from the newest copy until the store is back at its path.
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Fault = test::FaultyVfs::Fault;
using Rows = std::vector<std::pair<std::string, std::string>>;

size_t LinesWith(const std::string& text) {
  size_t n = 0;
  for (const std::string& line : Log::Recent()) n += line.find(text) != std::string::npos;
  return n;
}

struct Taking {
  const char* name;
  std::function<void(const std::string& path)> take;
  const char* told;  // what the fault line calls the thing in the store's place
};

const Taking TAKINGS[] = {
    {"a folder", [](const std::string& path) { fs::create_directory(path); }, "is a folder"},
    {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "is a FIFO"},
    {"a link to /dev/null", [](const std::string& path) { fs::create_symlink("/dev/null", path); }, "is a device"},
};

// Progress saved into a good file, and a write not yet saved when the place is taken.
std::unique_ptr<SqlitePreferenceStore> PlayedStore(const std::string& path) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, error);
  EXPECT_TRUE(store);
  store->SetInt("GAME_TURN", 2);
  store->SetInt("ENDING_ENABLED_0", 1);
  store->Save();
  store->SetInt("ENDING_ENABLED_1", 1);
  return store;
}

// Meals after the fault began, each saved.
void PlayOn(SqlitePreferenceStore& store) {
  for (int n = 1; n <= 20; ++n) {
    store.SetInt("TOTAL_PUCCO_COUNT", n);
    store.Save();
  }
}

const Rows EVERYTHING = {{"ENDING_ENABLED_0", "1"}, {"ENDING_ENABLED_1", "1"}, {"GAME_TURN", "2"}, {"TOTAL_PUCCO_COUNT", "20"}};

TEST(StorePlace, TakenUnderTheGameIsOneFaultAndEveryStartHasTheNewestGameUntilItIsBack) {
  for (const Taking& c : TAKINGS) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const std::string path = folder / "prefs.db", kept = SqlitePreferenceStore::KeptName(path);
    auto store = PlayedStore(path);
    fs::remove(path);  // its log and index stay, as an `rm` of the store alone leaves them
    c.take(path);

    Log::Reset();
    PlayOn(*store);
    EXPECT_EQ(LinesWith("store fault"), 1u) << testing::PrintToString(Log::Recent());
    EXPECT_EQ(LinesWith(c.told), 1u) << testing::PrintToString(Log::Recent());
    EXPECT_EQ(LinesWith("cleared"), 0u) << testing::PrintToString(Log::Recent());
    EXPECT_EQ(LinesWith("with the whole saved game"), 0u) << "a copy in memory is not the store made again";
    EXPECT_TRUE(store->Failing());
    EXPECT_FALSE(store->HoldsUnsaved()) << "the copy beside it holds every save";
    EXPECT_EQ(store->WrittenSaves(), 1u) << "commits in memory reach no stored file";
    store.reset();

    // The place is still taken: the start goes on from the copy and leaves the thing alone.
    Log::Reset();
    std::string error;
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Dump(), EVERYTHING);
    EXPECT_EQ(LinesWith("store fault"), 1u) << testing::PrintToString(Log::Recent());
    EXPECT_EQ(LinesWith("damaged"), 0u) << testing::PrintToString(Log::Recent());
    EXPECT_FALSE(fs::is_regular_file(path));
    store->SetInt("GAME_TURN", 3);
    store->Save();
    store.reset();

    // Once it is free, the store is made again from the copy, which then goes.
    fs::remove(path);
    Log::Reset();
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store);
    EXPECT_EQ(LinesWith("made " + path + " again"), 1u) << testing::PrintToString(Log::Recent());
    EXPECT_FALSE(store->Failing());
    EXPECT_FALSE(fs::exists(kept));
    store->SetInt("LEVEL", 1);
    store->Save();
    store.reset();
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(store->GetInt("GAME_TURN"), 3);
    EXPECT_EQ(store->GetInt("LEVEL"), 1);
    EXPECT_EQ(store->GetInt("TOTAL_PUCCO_COUNT"), 20);
  }
}

TEST(StorePlace, AFolderInThePlaceOfAStoreNeverMadeIsLeftAloneAndTheGameStartsFromNothing) {
  test::TempFolder folder;
  const std::string path = folder / "prefs.db";
  fs::create_directory(path);
  test::WriteBytes(path + "/inside", "keep me");
  Log::Reset();
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, error);
  ASSERT_TRUE(store);
  EXPECT_EQ(LinesWith("is a folder"), 1u) << testing::PrintToString(Log::Recent());
  EXPECT_EQ(test::ReadBytes(path + "/inside"), "keep me");
  store->SetInt("LEVEL", 2);
  store->Save();
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(path, error)->GetInt("LEVEL"), 2);
}

// Deleted where nothing new can be made: every save fails to make it, quietly after the first
// line, with nothing kept; once files can be made again the next save makes it with everything.
TEST(StorePlace, DeletedUnderAReadOnlyFolderIsMadeAgainOnceTheFolderAllowsIt) {
  test::TempFolder folder;
  const std::string path = folder / "prefs.db";
  test::FaultyVfs vfs;
  auto store = PlayedStore(path);
  // Its log stays, and must not be read into the new store.
  fs::remove(path);
  vfs.fault = Fault::READ_ONLY_FOLDER;

  Log::Reset();
  PlayOn(*store);
  EXPECT_EQ(LinesWith("store fault"), 1u) << testing::PrintToString(Log::Recent());
  EXPECT_EQ(LinesWith("cleared"), 0u) << testing::PrintToString(Log::Recent());
  EXPECT_TRUE(store->HoldsUnsaved());
  EXPECT_FALSE(fs::exists(SqlitePreferenceStore::KeptName(path)));

  vfs.fault = Fault::NONE;
  store->SetInt("LEVEL", 1);
  store->Save();
  EXPECT_EQ(LinesWith("made " + path + " again"), 1u) << testing::PrintToString(Log::Recent());
  EXPECT_FALSE(store->Failing());
  EXPECT_FALSE(store->HoldsUnsaved());
  store.reset();
  std::string error;
  store = SqlitePreferenceStore::Open(path, error);
  ASSERT_TRUE(store);
  Rows everything = EVERYTHING;
  everything.insert(everything.begin() + 3, {"LEVEL", "1"});
  EXPECT_EQ(store->Dump(), everything);
}

}  // namespace
}  // namespace engine
