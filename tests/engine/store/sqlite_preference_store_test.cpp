#include "engine/store/sqlite_preference_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using test::TempFolder;

std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::string& path) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(SqlitePreferenceStore, AbsentKeysReadAsZeroAndEmpty) {
  TempFolder folder;
  auto store = OpenStore(folder / "prefs.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("never"), 0);
  EXPECT_EQ(store->GetString("never"), "");
  EXPECT_FALSE(store->HasKey("never"));
  EXPECT_TRUE(store->Dump().empty());
}

TEST(SqlitePreferenceStore, ValuesSurviveSaveAndReopen) {
  TempFolder folder;
  {
    auto store = OpenStore(folder / "prefs.db");
    ASSERT_TRUE(store);
    store->SetInt("level", 7);
    store->SetInt("lowest", -2147483647 - 1);
    store->SetString("name", "Ayu");
    store->SetString("blank", "");
    store->SetString("gone", "soon");
    store->DeleteKey("gone");
    store->DeleteKey("was never there");
    // Reads see what this process wrote before it is saved.
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_FALSE(store->HasKey("gone"));
    store->Save();
  }
  auto store = OpenStore(folder / "prefs.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("level"), 7);
  EXPECT_EQ(store->GetInt("lowest"), -2147483647 - 1);
  EXPECT_EQ(store->GetString("name"), "Ayu");
  EXPECT_TRUE(store->HasKey("blank"));
  EXPECT_FALSE(store->HasKey("gone"));
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(store->Dump(), (Rows{{"blank", ""}, {"level", "7"}, {"lowest", "-2147483648"}, {"name", "Ayu"}}));
}

// The last write decides the kind; asking for the other kind finds nothing.
TEST(SqlitePreferenceStore, IntAndStringUnderOneKeyLastWriterWins) {
  TempFolder folder;
  auto store = OpenStore(folder / "prefs.db");
  ASSERT_TRUE(store);
  store->SetInt("k", 12);
  store->SetString("k", "12");
  EXPECT_EQ(store->GetInt("k"), 0);
  EXPECT_EQ(store->GetString("k"), "12");
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  EXPECT_EQ(store->GetString("k"), "");
}

TEST(SqlitePreferenceStore, OddKeysAndValuesAreJustData) {
  const std::string odd[] = {
      "it's",
      "say \"hi\"",
      "'); DROP TABLE prefs; --",
      "%_*?",
      "",
      "key with\nnewline",
      std::string("nul\0inside", 10),
      "\xe3\x81\x82\xe3\x81\x84",
      "a\\b",
      "k",
  };
  TempFolder folder;
  {
    auto store = OpenStore(folder / "prefs.db");
    ASSERT_TRUE(store);
    for (const auto& key : odd) store->SetString(key, key + "=value");
    store->Save();
  }
  auto store = OpenStore(folder / "prefs.db");
  ASSERT_TRUE(store);
  for (const auto& key : odd) EXPECT_EQ(store->GetString(key), key + "=value") << key;
  const auto rows = store->Dump();
  ASSERT_EQ(rows.size(), std::size(odd));
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].first, rows[i].first);
  store->DeleteKey("%_*?");  // a pattern would take other keys with it
  EXPECT_EQ(store->Dump().size(), std::size(odd) - 1);
}

TEST(SqlitePreferenceStore, ClosingWithoutSaveDropsTheChanges) {
  TempFolder folder;
  {
    auto store = OpenStore(folder / "prefs.db");
    ASSERT_TRUE(store);
    store->SetInt("kept", 1);
    store->Save();
    store->SetInt("kept", 2);
    store->SetInt("dropped", 1);
  }
  auto store = OpenStore(folder / "prefs.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("dropped"));
}

TEST(SqlitePreferenceStore, MissingFolderIsAClearErrorAndNothingIsCreated) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(SqlitePreferenceStore::Open(folder / "absent/prefs.db", &error));
  EXPECT_NE(error.find(folder / "absent/prefs.db"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

}  // namespace
}  // namespace engine
