// A game on a phone is killed without warning: what was saved must be there,
// whole, and what was not saved must be gone.
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/seed.h"

namespace engine {
namespace {

using test::TempFolder;

// One save writes all of these; a store that holds a mix of two saves is broken.
void WriteSave(PreferenceStore& store, int counter) {
  store.SetInt("counter", counter);
  store.SetString("round", "round " + std::to_string(counter));
  // Sizes that vary from save to save move the data across pages.
  store.SetString("blob", std::string(100 + counter * 397 % 6000, static_cast<char>('a' + counter % 26)));
  store.DeleteKey("marker " + std::to_string(counter - 1));
  store.SetInt("marker " + std::to_string(counter), counter);
}

void ExpectWholeSave(PreferenceStore& store, int counter) {
  SCOPED_TRACE("save " + std::to_string(counter));
  EXPECT_EQ(store.GetString("round"), counter ? "round " + std::to_string(counter) : "");
  EXPECT_EQ(store.GetString("blob").size(), counter ? 100 + counter * 397 % 6000 : 0);
  EXPECT_EQ(store.GetInt("marker " + std::to_string(counter)), counter);
  EXPECT_FALSE(store.HasKey("marker " + std::to_string(counter - 1)));
  EXPECT_EQ(store.Dump().size(), counter ? 4u : 0u);
}

using Journal = SqlitePreferenceStore::Journal;

// Saves round after round, reporting each counter once its Save has returned.
int SaveForever(const std::string& path, Journal journal, int report_fd) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, journal, error);
  if (!store) return 2;
  for (int counter = store->GetInt("counter") + 1;; ++counter) {
    WriteSave(*store, counter);
    store->Save();
    if (write(report_fd, &counter, sizeof counter) != sizeof counter) return 3;
  }
}

void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

// The browser's store keeps a rollback journal: a kill there leaves a journal to roll back.
class StoreKill : public testing::TestWithParam<Journal> {};
INSTANTIATE_TEST_SUITE_P(Journals, StoreKill, testing::Values(Journal::Wal, Journal::Rollback),
                         [](const auto& info) { return info.param == Journal::Wal ? "Wal" : "Rollback"; });

TEST_P(StoreKill, SavedMeansSaved) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  const ::test::TestSeed seed;  // of the kill delays
  std::mt19937 random(seed.value);
  std::uniform_int_distribution<int> delay_us(0, 25000);
  int saved = 0;  // what the store must hold at least
  int highest = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Now and then start from nothing, so that kills also land while the file is created.
    if (round % 10 == 0) {
      RemoveStore(path);
      saved = 0;
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = test::StartChild([&] { return SaveForever(path, GetParam(), report[1]); });
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    test::KillChild(child);
    bool reported = false;
    for (int counter; read(report[0], &counter, sizeof counter) == sizeof counter; reported = true)
      saved = counter;
    close(report[0]);

    Log::Reset();
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, GetParam(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
    const int counter = store->GetInt("counter");
    // The kill may fall between a Save and its report, never before the Save.
    EXPECT_GE(counter, saved);
    EXPECT_LE(counter, saved + 1) << (reported ? "reported" : "nothing reported");
    ExpectWholeSave(*store, counter);
    saved = counter;
    highest = std::max(highest, counter);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
  EXPECT_GT(highest, 0) << "no child ever got to save; the test proved nothing";
}

TEST_P(StoreKill, UnsavedChangesAreGoneAfterAKill) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  {
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, GetParam(), error);
    ASSERT_TRUE(store);
    store->SetInt("counter", 5);
    store->SetString("kept", "yes");
    store->Save();
  }
  std::unique_ptr<SqlitePreferenceStore> unsaved;
  bool seen = false;
  std::string error;
  const pid_t child = test::StartHoldingChild(
      [&] {
        unsaved = SqlitePreferenceStore::Open(path, GetParam(), error);
        if (!unsaved) return false;
        unsaved->SetInt("counter", 6);
        unsaved->SetString("fresh", "x");
        unsaved->DeleteKey("kept");
        return unsaved->GetInt("counter") == 6 && unsaved->GetString("fresh") == "x" &&
               !unsaved->HasKey("kept");
      },
      &seen);
  EXPECT_TRUE(seen) << "the child did not read back its own unsaved writes";
  test::KillChild(child);

  auto store = SqlitePreferenceStore::Open(path, GetParam(), error);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("counter"), 5);
  EXPECT_FALSE(store->HasKey("fresh"));
  EXPECT_EQ(store->GetString("kept"), "yes");
}

}  // namespace
}  // namespace engine
