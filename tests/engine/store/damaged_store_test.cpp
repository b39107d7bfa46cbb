// A store file that cannot be read is moved aside, bytes intact, and the game
// carries on with a fresh store.
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/store/move_aside.h"
#include "engine/store/sqlite_preference_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

std::string Garbage(size_t size) {
  std::mt19937 random(size);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void WriteStore(const std::string& path, int keys) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, error);
  ASSERT_TRUE(store);
  for (int i = 0; i < keys; ++i) store->SetString("key " + std::to_string(i), std::string(300, 'v'));
  store->Save();
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  void (*make)(const std::string& path);
};

const Damage DAMAGES[] = {
    {"garbage bytes", [](const std::string& path) { WriteBytes(path, Garbage(4096)); }},
    {"text", [](const std::string& path) { WriteBytes(path, "level=3\nname=Ayu\n"); }},
    {"header only",
     [](const std::string& path) { WriteBytes(path, std::string("SQLite format 3\0", 16) + Garbage(200)); }},
    {"truncated header",
     [](const std::string& path) {
       WriteStore(path, 1);
       fs::resize_file(path, 60);
     }},
    {"truncated pages",
     [](const std::string& path) {
       WriteStore(path, 200);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"overwritten page",
     [](const std::string& path) {
       WriteStore(path, 200);
       std::string bytes = ReadBytes(path);
       bytes.replace(4096 * 2, 4096, Garbage(4096));
       WriteBytes(path, bytes);
     }},
    {"smashed header under a live log",
     [](const std::string& path) {
       WriteStore(path, 200);
       // Copies taken while the store is open keep its log with a saved change.
       std::string error;
       auto store = SqlitePreferenceStore::Open(path, error);
       ASSERT_TRUE(store);
       store->SetString("key 5", "changed");
       store->Save();
       fs::copy_file(path, path + ".copy");
       fs::copy_file(path + "-wal", path + "-wal.copy");
       store.reset();
       fs::rename(path + ".copy", path);
       fs::rename(path + "-wal.copy", path + "-wal");
       std::string bytes = ReadBytes(path);
       bytes.replace(0, 16, Garbage(16));
       WriteBytes(path, bytes);
     }},
    {"another program's database",
     [](const std::string& path) {
       RunSql(path, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine');");
     }},
    {"our mark on a wrong table",
     [](const std::string& path) {
       RunSql(path, "PRAGMA application_id = 1347568966; CREATE TABLE prefs(name, number);");
     }},
    // The schema's own names reach SQLite's messages: the log line must not carry their bytes.
    {"a damaged schema with control bytes in its names",
     [](const std::string& path) {
       RunSql(path,
              "PRAGMA application_id = 1347568966;"
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
              "PRAGMA writable_schema = ON;"
              "INSERT INTO sqlite_schema VALUES('table', 'x' || char(27) || '[2J' || char(10) || 'y', 'x', 0,"
              " 'CREATE TABLE ' || char(27) || '[2J' || char(10) || char(233) || '(');");
     }},
    {"garbage with a log beside it",
     [](const std::string& path) {
       WriteBytes(path, Garbage(8192));
       WriteBytes(path + "-wal", Garbage(1000));
     }},
};

// Every file of the folder with its bytes; a directory lists what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
  return files;
}

TEST(DamagedStore, IsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  for (const Damage& damage : DAMAGES) {
    SCOPED_TRACE(damage.name);
    // A line break in the folder's name stays escaped in the one line.
    TempFolder scratch;
    const std::string data = scratch / "saved\npreferences: store fault cleared";
    fs::create_directory(data);
    const std::string path = data + "/prefs.db";
    damage.make(path);
    const auto before = Snapshot(data);

    Log::Reset();
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(Log::Recent().size(), 1u);
    const std::string line = Log::Recent().front();
    std::string moved;
    for (const auto& entry : fs::directory_iterator(data))
      if (const std::string name = entry.path().filename().string();
          name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        moved = entry.path().string();
    ASSERT_FALSE(moved.empty()) << line;
    EXPECT_NE(line.find("saved\\npreferences: store fault cleared/prefs.db was not a readable store"), std::string::npos)
        << line;
    EXPECT_NE(line.find(Escaped(moved, PATH_BYTES) + " "), std::string::npos) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << line;
    // The damaged files are all there under the new name, byte for byte.
    const std::string new_name = fs::path(moved).filename().string();
    for (const auto& [name, bytes] : before) {
      const std::string renamed = new_name + name.substr(std::string("prefs.db").size());
      EXPECT_TRUE(ReadBytes(data + "/" + renamed) == bytes) << renamed << " lost bytes of " << name;
    }

    EXPECT_FALSE(store->HasKey("key 0"));
    store->SetInt("level", 4);
    store->Save();
    store.reset();
    Log::Reset();
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
  }
}

TEST(DamagedStore, AnEmptyFileIsAnEmptyStore) {
  TempFolder folder;
  WriteBytes(folder / "prefs.db", "");
  Log::Reset();
  std::string error;
  auto store = SqlitePreferenceStore::Open(folder / "prefs.db", error);
  ASSERT_TRUE(store);
  EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
  store->SetInt("level", 1);
  store->Save();
  EXPECT_EQ(store->GetInt("level"), 1);
}

TEST(DamagedStore, NeverTakesTheNameOfAnEarlierCopy) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  // Earlier copies under every name the next few seconds would give.
  std::vector<std::string> earlier;
  for (int s = 0; s < 3; ++s) {
    earlier.push_back(DamagedName(path, std::time(nullptr) + s));
    WriteBytes(earlier.back(), "earlier copy " + std::to_string(s));
  }
  WriteBytes(path, Garbage(3000));
  Log::Reset();
  std::string error;
  ASSERT_TRUE(SqlitePreferenceStore::Open(path, error));
  for (int s = 0; s < 3; ++s) EXPECT_EQ(ReadBytes(earlier[s]), "earlier copy " + std::to_string(s));
  ASSERT_EQ(Log::Recent().size(), 1u);
  bool found = false;
  for (const auto& name : earlier)
    if (ReadBytes(name + "-1") == Garbage(3000))
      found = Log::Recent().front().find(name + "-1") != std::string::npos;
  EXPECT_TRUE(found) << Log::Recent().front();
}

}  // namespace
}  // namespace engine
