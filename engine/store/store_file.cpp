#include "engine/store/store_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/fail.h"

namespace engine {
namespace {

// Marks a file as ours, so that another program's database is not taken for a store.
constexpr int APPLICATION_ID = 0x50524546;

// The value column has no declared type, so SQLite keeps each value as the
// kind it was written: the last writer decides whether a key holds an int or a string.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// A fresh store: the table and the mark, in one transaction.
const std::string SCHEMA = std::string("BEGIN;") + CREATE_TABLE + ";PRAGMA application_id = " +
                           std::to_string(APPLICATION_ID) + ";COMMIT";

// SQLite's line for a failed call; a file it finds is no database, or a corrupt one, is damaged.
bool SqliteFail(sqlite3* db, int rc, bool& damaged, std::string& error) {
  const int primary = rc & 0xff;
  damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return Fail(error, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

bool Damaged(bool& damaged, std::string& error, std::string line) {
  damaged = true;
  return Fail(error, std::move(line));
}

// Runs a statement of one row and one column; "" for no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    out.assign(text ? reinterpret_cast<const char*>(text) : "");
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// Whether the open file is a store, or empty and so free to become one. It
// only reads, so that a file that is not ours keeps every byte. The integrity check reads every
// page: `checked` says a look just before found them sound.
bool Inspect(sqlite3* db, bool checked, bool& empty, bool& damaged, std::string& error) {
  damaged = false;
  std::string check = "ok", id, tables, columns;
  int rc = checked ? SQLITE_OK : QueryText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return SqliteFail(db, rc, damaged, error);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the log takes one line
    return Damaged(damaged, error, "integrity check: " + check);
  }
  if ((rc = QueryText(db, "PRAGMA application_id", id)) != SQLITE_OK ||
      (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK ||
      (rc = QueryText(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'value')",
                      columns)) != SQLITE_OK)
    return SqliteFail(db, rc, damaged, error);
  empty = id == "0" && tables == "0";
  if (!empty && id != std::to_string(APPLICATION_ID)) return Damaged(damaged, error, "it is another program's database");
  if (!empty && columns != "2") return Damaged(damaged, error, "it has no table of preferences");
  return true;
}

// The journal mode each kind of journal sets, as SQLite names it back.
const char* ModeOf(StoreJournal journal) { return journal == StoreJournal::Wal ? "wal" : "delete"; }

// Puts a store, or an empty file, into shape for use: the journal, durable commits, schema.
bool Ready(sqlite3* db, StoreJournal journal, bool checked, bool& damaged, std::string& error) {
  bool empty = false;
  if (!Inspect(db, checked, empty, damaged, error)) return false;
  const std::string wanted = ModeOf(journal);
  std::string mode;
  int rc = QueryText(db, ("PRAGMA journal_mode = " + wanted).c_str(), mode);
  if (rc != SQLITE_OK) return SqliteFail(db, rc, damaged, error);
  if (mode != wanted) return Fail(error, "the journal stays in mode " + mode + ", not " + wanted);
  // FULL syncs the log at every commit, which is what makes Save durable. A short log is
  // written back often and then overwritten in place: a commit that makes the log grow syncs
  // in about twice the time (a thousand pages, SQLite's default, is a thousand slow meals).
  if ((rc = ExecStore(db, "PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 32")) != SQLITE_OK)
    return SqliteFail(db, rc, damaged, error);
  if (empty && (rc = ExecStore(db, SCHEMA.c_str())) != SQLITE_OK) return SqliteFail(db, rc, damaged, error);
  return true;
}

// A damaged file is first looked at read-only: a writing connection would checkpoint or delete
// the log beside it on close. True when the look read it whole and found a store.
bool LookReadOnly(const std::string& path, bool& damaged, std::string& error) {
  sqlite3* db = nullptr;
  bool empty = false;
  damaged = false;
  const bool sound = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                         ? Inspect(db, false, empty, damaged, error)
                         : Fail(error, "not opened");
  sqlite3_close(db);
  return sound;
}

}  // namespace

int ExecStore(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string NotAFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (fs::status(path, ec).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular: return "";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    default: return "not a regular file";
  }
}

sqlite3* OpenStoreFile(const std::string& path, StoreJournal journal, bool& damaged, std::string& error) {
  damaged = false;
  if (const std::string thing = NotAFile(path); !thing.empty()) {
    Fail(error, "it is " + thing + ", not a file");
    return nullptr;
  }
  // A file the read-only look found sound is not read whole a second time (that held up a slow
  // phone's start); its header and schema are still looked at again.
  bool sound = false;
  std::error_code ec;
  if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::regular) {
    // Other troubles of the read-only look are met again, and told, below.
    std::string look_error;
    sound = LookReadOnly(path, damaged, look_error);
    if (damaged) {
      Fail(error, look_error);
      return nullptr;
    }
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK ? Ready(db, journal, sound, damaged, error) : SqliteFail(db, rc, damaged, error)) return db;
  sqlite3_close(db);
  return nullptr;
}

sqlite3* OpenStoreInMemory(std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK && ExecStore(db, SCHEMA.c_str()) == SQLITE_OK) return db;
  Fail(error, sqlite3_errmsg(db));
  sqlite3_close(db);
  return nullptr;
}

bool CopyStore(sqlite3* from, sqlite3* to, std::string& error) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  if (sqlite3_backup_finish(backup) != SQLITE_OK || !copied) return Fail(error, sqlite3_errmsg(to));
  return true;
}

sqlite3* CopyIntoMemory(sqlite3* from, std::string& error) {
  sqlite3* copy = nullptr;
  sqlite3_open(":memory:", &copy);
  if (CopyStore(from, copy, error)) return copy;
  sqlite3_close(copy);
  return nullptr;
}

}  // namespace engine
