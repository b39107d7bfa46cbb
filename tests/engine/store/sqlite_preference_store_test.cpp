#include "engine/store/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using test::TempFolder;

std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::string& path) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, error);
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

// Another tool may have stored anything under a key: a value that is not of the
// kind asked for, or an int beyond 32 bits, is named in one line and read as absent.
TEST(SqlitePreferenceStore, AValueOfTheWrongKindIsNamedAndReadAsAbsent) {
  const struct {
    const char* key;
    const char* stored;  // as SQL
    bool as_int;         // read with GetInt, else GetString
    int int_value;
    const char* logged;  // part of the one line; null: no line
  } cases[] = {
      {"PUCCO_TYPE", "'3'", true, 0, "PUCCO_TYPE holds the text \"3\", not an int"},
      {"PUCCO_EXP", "3.7", true, 0, "PUCCO_EXP holds the real 3.7, not an int"},
      {"TOTAL_PUCCO_COUNT", "4294967298", true, 0, "TOTAL_PUCCO_COUNT holds the integer 4294967298, not an int"},
      {"POWER", "-2147483649", true, 0, "POWER holds the integer -2147483649"},
      {"RARE", "x'0102'", true, 0, "RARE holds a blob of 2 bytes"},
      {"GAME_TURN", "''", true, 0, "GAME_TURN holds the text \"\", not an int"},
      {"FOOD_CHARGE_TIME_0", "12", false, 0, "FOOD_CHARGE_TIME_0 holds the integer 12, not a string"},
      {"FOOD_CHARGE_LIMIT_0", "1.5", false, 0, "FOOD_CHARGE_LIMIT_0 holds the real 1.5, not a string"},
      {"NOTE", "'say \"hi\"' || char(10) || printf('%.200c', 'x')", true, 0,
       "NOTE holds the text \"say \\\"hi\\\"\\nxxx"},
      {"HIGHEST", "2147483647", true, 2147483647, nullptr},
      {"LOWEST", "-2147483648", true, -2147483647 - 1, nullptr},
  };
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  OpenStore(path).reset();  // makes the file a store
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const auto& c : cases) {
    const std::string sql = std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.stored + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  sqlite3_close(db);

  auto store = OpenStore(path);
  ASSERT_TRUE(store);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Log::Reset();
    if (c.as_int) EXPECT_EQ(store->GetInt(c.key), c.int_value);
    else EXPECT_EQ(store->GetString(c.key), "");
    if (!c.logged) {
      EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
      continue;
    }
    ASSERT_EQ(Log::Recent().size(), 1u);
    const std::string& line = Log::Recent().front();
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    EXPECT_NE(line.find("read as absent"), std::string::npos) << line;
    EXPECT_LT(line.size(), 160u) << "a long value is shortened: " << line;
  }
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

// The browser's store: a desktop save opened there turns to a rollback journal and keeps its
// values; after a save no log or journal is left beside the file for the browser to copy.
TEST(SqlitePreferenceStore, ARollbackStoreTakesOverAWalStoreAndLeavesOnlyItsFile) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  {
    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    store->SetInt("level", 3);
    store->Save();
  }
  {
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, SqlitePreferenceStore::Journal::Rollback, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("level"), 3);
    store->SetInt("level", 4);
    store->Save();
    for (const char* beside : {"-wal", "-shm", "-journal"})
      EXPECT_FALSE(std::filesystem::exists(path + beside)) << beside;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "delete");
  sqlite3_finalize(mode);
  sqlite3_close(db);
  EXPECT_EQ(OpenStore(path)->GetInt("level"), 4);
}

// Files deleted under a running game: the next save says so once, makes the store again with
// everything it held (saved or not yet), and later saves go on into the new file.
TEST(SqlitePreferenceStore, AStoreDeletedWhileItRunsIsMadeAgainWithEverything) {
  const struct {
    const char* name;
    std::vector<std::string> deleted;  // "" is the whole folder
  } cases[] = {
      {"all its files", {"prefs.db", "prefs.db-wal", "prefs.db-shm"}},
      {"the store alone", {"prefs.db"}},
      {"the log alone", {"prefs.db-wal"}},
      {"the whole folder", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder parent;
    const std::string folder = parent / "data", path = folder + "/prefs.db";
    std::filesystem::create_directory(folder);
    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    store->SetInt("PUCCO_LEVEL", 3);
    store->SetString("FOOD_CHARGE_TIME_0", "638355968010166656");
    store->SetInt("GONE", 1);
    store->Save();
    store->SetInt("PUCCO_EXP", 12);  // written, not yet saved
    store->DeleteKey("GONE");
    for (const std::string& name : c.deleted) std::filesystem::remove_all(name.empty() ? folder : folder + "/" + name);

    Log::Reset();
    store->SetInt("PUCCO_TOTAL_EXP", 40);
    store->Save();
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent().front().find(path + " was deleted while the game ran"), std::string::npos)
        << Log::Recent().front();
    store->SetInt("PUCCO_LEVEL", 4);
    store->Save();
    EXPECT_EQ(Log::Recent().size(), 1u) << "told once: " << Log::Recent().back();
    store.reset();

    store = OpenStore(path);
    ASSERT_TRUE(store);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store->Dump(), (Rows{{"FOOD_CHARGE_TIME_0", "638355968010166656"},
                                   {"PUCCO_EXP", "12"},
                                   {"PUCCO_LEVEL", "4"},
                                   {"PUCCO_TOTAL_EXP", "40"}}));
  }
}

TEST(SqlitePreferenceStore, MissingFolderIsAClearErrorAndNothingIsCreated) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(SqlitePreferenceStore::Open(folder / "absent/prefs.db", error));
  EXPECT_NE(error.find(folder / "absent/prefs.db"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

}  // namespace
}  // namespace engine
