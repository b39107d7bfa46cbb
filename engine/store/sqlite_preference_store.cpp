#include "engine/store/sqlite_preference_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/move_aside.h"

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

struct Problem {
  std::string reason;    // empty: none
  bool damaged = false;  // the file is unreadable, as opposed to the system failing
};

Problem FromCode(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  return {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
          primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
}

// Runs a statement of one row and one column; "" for no row.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    out->assign(text ? reinterpret_cast<const char*>(text) : "");
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Whether the open file is a store, or empty and so free to become one. It
// only reads, so that a file that is not ours keeps every byte. The integrity check reads every
// page: `checked` says a look just before found them sound.
Problem Inspect(sqlite3* db, bool checked, bool* empty) {
  std::string check = "ok", id, tables, columns;
  int rc = checked ? SQLITE_OK : QueryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the log takes one line
    return {"integrity check: " + check, true};
  }
  if ((rc = QueryText(db, "PRAGMA application_id", &id)) != SQLITE_OK ||
      (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK ||
      (rc = QueryText(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'value')",
                      &columns)) != SQLITE_OK)
    return FromCode(db, rc);
  *empty = id == "0" && tables == "0";
  if (!*empty && id != std::to_string(APPLICATION_ID)) return {"it is another program's database", true};
  if (!*empty && columns != "2") return {"it has no table of preferences", true};
  return {};
}

// The journal mode each kind of journal sets, as SQLite names it back.
const char* ModeOf(SqlitePreferenceStore::Journal journal) {
  return journal == SqlitePreferenceStore::Journal::Wal ? "wal" : "delete";
}

// Puts a store, or an empty file, into shape for use: the journal, durable commits, schema.
Problem Ready(sqlite3* db, SqlitePreferenceStore::Journal journal, bool checked) {
  bool empty = false;
  Problem problem = Inspect(db, checked, &empty);
  if (!problem.reason.empty()) return problem;
  const std::string wanted = ModeOf(journal);
  std::string mode;
  int rc = QueryText(db, ("PRAGMA journal_mode = " + wanted).c_str(), &mode);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (mode != wanted) return {"the journal stays in mode " + mode + ", not " + wanted, false};
  // FULL syncs the log at every commit, which is what makes Save durable. A short log is
  // written back often and then overwritten in place: a commit that makes the log grow syncs
  // in about twice the time (a thousand pages, SQLite's default, is a thousand slow meals).
  if ((rc = Exec(db, "PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 32")) != SQLITE_OK)
    return FromCode(db, rc);
  if (empty && (rc = Exec(db, SCHEMA)) != SQLITE_OK) return FromCode(db, rc);
  return {};
}

// A damaged file is first looked at read-only: a writing connection would
// checkpoint or delete the log beside it on close. `sound`: the look read it whole and found a store.
Problem LookReadOnly(const std::string& path, bool* sound) {
  sqlite3* db = nullptr;
  bool empty = false;
  Problem problem{"not opened"};
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    problem = Inspect(db, false, &empty);
  sqlite3_close(db);
  *sound = problem.reason.empty();
  return problem;
}

struct Outcome {
  sqlite3* db = nullptr;
  Problem problem;
};

// What stands at a path that is not a file; "" for a file or nothing. Such a thing holds no
// saved game to move aside, and opening a FIFO would wait for a writer for ever.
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

// Opens the file as a store; on any problem the connection is closed again.
Outcome OpenChecked(const std::string& path, SqlitePreferenceStore::Journal journal) {
  if (const std::string what = NotAFile(path); !what.empty()) return {nullptr, {"it is " + what + ", not a file"}};
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  // A file the read-only look found sound is not read whole a second time (that held up a slow
  // phone's start); its header and schema are still looked at again.
  bool sound = false;
  if (type == std::filesystem::file_type::regular) {
    // Other troubles of the read-only look are met again, and told, below.
    Problem problem = LookReadOnly(path, &sound);
    if (problem.damaged) return {nullptr, problem};
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Outcome outcome{db, rc == SQLITE_OK ? Ready(db, journal, sound) : FromCode(db, rc)};
  if (!outcome.problem.reason.empty()) {
    sqlite3_close(db);
    outcome.db = nullptr;
  }
  return outcome;
}

// Longest reason a log line takes: SQLite's messages about a damaged file quote its names.
constexpr size_t REASON_MAX = 160;

// Copies a whole database, schema and header included, from one connection into another.
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string* reason) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  if (sqlite3_backup_finish(backup) != SQLITE_OK || !copied) *reason = sqlite3_errmsg(to);
  return copied && reason->empty();
}

// A stored value of the given kind as the log names it.
std::string Describe(sqlite3_stmt* row, int type) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  const std::string_view value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  switch (type) {
    case SQLITE_INTEGER: return "the integer " + std::string(value);
    case SQLITE_FLOAT: return "the real " + std::string(value);
    case SQLITE_TEXT: return "the text " + Quoted(value);
    case SQLITE_BLOB: return "a blob of " + std::to_string(value.size()) + " bytes";
    default: return "no value";
  }
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SqlitePreferenceStore::DatabaseDeleter::operator()(sqlite3* db) const {
  // Closing with the transaction still open rolls it back: unsaved is unsaved.
  sqlite3_close(db);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::TryOpen(const std::string& path, Journal journal,
                                                                      std::string* reason, bool* damaged) {
  Outcome outcome = OpenChecked(path, journal);
  std::unique_ptr<SqlitePreferenceStore> store;
  if (outcome.db) {
    store.reset(new SqlitePreferenceStore(outcome.db, path, journal));
    if (!store->Prepare(&outcome.problem.reason)) store.reset();
  }
  *reason = outcome.problem.reason;
  *damaged = outcome.problem.damaged;
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, std::string* error,
                                                                   Journal journal) {
  std::string ignored;
  if (!error) error = &ignored;
  std::string reason, move_error;
  bool damaged = false;
  const std::string kept = KeptName(path);
  std::unique_ptr<SqlitePreferenceStore> store;
  std::error_code ec;
  if (std::filesystem::exists(kept, ec)) {
    // The last game could not write the store at its path: what it kept is the newest saved game.
    Outcome outcome = OpenChecked(kept, Journal::Rollback);
    if (outcome.db) {
      store.reset(new SqlitePreferenceStore(outcome.db, path, journal));
      if (!store->Prepare(&outcome.problem.reason)) store.reset();
    }
    if (!store && !outcome.problem.damaged) {
      *error = "cannot open the kept copy of the preference store " + Escaped(kept, PATH_BYTES) + ": " +
               Escaped(outcome.problem.reason, REASON_MAX);
      return nullptr;
    }
    if (!store) {
      const std::string moved_to = MoveAside(kept, &move_error);
      if (moved_to.empty()) {
        *error = "the kept copy " + Escaped(kept, PATH_BYTES) + " is not readable and cannot be moved aside: " +
                 Escaped(move_error, PATH_BYTES);
        return nullptr;
      }
      Log::Write("preferences: the copy kept in " + Escaped(kept, PATH_BYTES) + " was not a readable store (" +
                 Escaped(outcome.problem.reason, REASON_MAX) + "); moved it to " + Escaped(moved_to, PATH_BYTES));
    }
  }
  if (!store && !NotAFile(path).empty()) {
    // Nothing to read at the path and no copy: a game from nothing, kept beside it from the first save.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const int rc = Exec(db, SCHEMA);
    store.reset(new SqlitePreferenceStore(db, path, journal));
    if (rc != SQLITE_OK || !store->Prepare(&reason)) {
      *error = "cannot open preference store " + Escaped(path, PATH_BYTES) + ": " +
               Escaped(rc != SQLITE_OK ? sqlite3_errmsg(db) : reason, REASON_MAX);
      return nullptr;
    }
  }
  if (store) {
    // Off its path: the first save puts it back there, or keeps it beside with the fault told.
    store->Begin();
    store->Save();
    return store;
  }
  store = TryOpen(path, journal, &reason, &damaged);
  const std::string shown = Escaped(path, PATH_BYTES);
  if (!store && damaged) {
    const std::string moved_to = MoveAside(path, &move_error);
    if (moved_to.empty()) {
      *error = "preference store " + shown + " is not readable (" + Escaped(reason, REASON_MAX) +
               ") and cannot be moved aside: " + Escaped(move_error, PATH_BYTES);
      return nullptr;
    }
    Log::Write("preferences: " + shown + " was not a readable store (" + Escaped(reason, REASON_MAX) +
               "); moved it to " + Escaped(moved_to, PATH_BYTES) + " and started a fresh store");
    store = TryOpen(path, journal, &reason, &damaged);
  }
  if (!store) {
    *error = "cannot open preference store " + shown + ": " + Escaped(reason, REASON_MAX);
    return nullptr;
  }
  store->Begin();
  store->RememberFiles();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path, Journal journal)
    : path_(std::move(path)), wal_path_(path_ + "-wal"), journal_(journal), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::Prepare(std::string* error) {
  const std::pair<Statement*, const char*> statements[] = {
      {&get_, "SELECT value FROM prefs WHERE key = ?1"},
      {&set_, "REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&dump_, "SELECT key, value FROM prefs ORDER BY key"},
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
      *error = sqlite3_errmsg(db_.get());
      return false;
    }
    statement->reset(prepared);
  }
  return true;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) Fail(std::string("cannot ") + what + ": " + sqlite3_errmsg(db_.get()));
  return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::Fail(const std::string& what) {
  if (failing_) return;
  failing_ = true;
  Log::Write("preferences: store fault: " + what + "; further failures go unlogged until it clears");
}

void SqlitePreferenceStore::Begin() {
  written_ = write_failed_ = false;
  if (!Run(begin_.get(), "start a transaction")) return;
  for (size_t i = 0; i < unsaved_count_; ++i) Put(unsaved_[i]);
}

SqlitePreferenceStore::Unsaved& SqlitePreferenceStore::Record(std::string_view key, Unsaved::Kind kind) {
  size_t i = 0;
  while (i < unsaved_count_ && unsaved_[i].key != key) ++i;
  if (i == unsaved_count_) {
    if (unsaved_count_ == unsaved_.size()) unsaved_.emplace_back();
    unsaved_[unsaved_count_++].key = key;
  }
  unsaved_[i].kind = kind;
  return unsaved_[i];
}

void SqlitePreferenceStore::Put(const Unsaved& write) {
  sqlite3_stmt* statement = set_.get();
  const char* what = "write an int";
  switch (write.kind) {
    case Unsaved::Kind::INT: sqlite3_bind_int(statement, 2, write.number); break;
    case Unsaved::Kind::STRING:
      sqlite3_bind_text(statement, 2, write.text.data(), static_cast<int>(write.text.size()), SQLITE_STATIC);
      what = "write a string";
      break;
    case Unsaved::Kind::DELETED:
      statement = delete_.get();
      what = "delete a key";
      break;
  }
  BindKey(statement, write.key);
  if (Run(statement, what)) written_ = true;
  else write_failed_ = true;
}

void SqlitePreferenceStore::BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

bool SqlitePreferenceStore::Find(std::string_view key) {
  BindKey(get_.get(), key);
  const int rc = sqlite3_step(get_.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read " + std::string(key) + ": " + sqlite3_errmsg(db_.get()));
  return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::ReportWrongType(std::string_view key, int type, const char* wanted) {
  Log::Write("preferences: " + std::string(key) + " holds " + Describe(get_.get(), type) + ", not " + wanted +
             "; read as absent");
}

int SqlitePreferenceStore::GetInt(std::string_view key) {
  int value = 0;
  if (Find(key)) {
    // The kind first: reading a value as another kind converts it.
    const int type = sqlite3_column_type(get_.get(), 0);
    const sqlite3_int64 stored = type == SQLITE_INTEGER ? sqlite3_column_int64(get_.get(), 0) : 0;
    if (type == SQLITE_INTEGER && stored >= INT_MIN && stored <= INT_MAX)
      value = static_cast<int>(stored);
    else
      ReportWrongType(key, type, "an int");
  }
  sqlite3_reset(get_.get());
  return value;
}

std::string SqlitePreferenceStore::GetString(std::string_view key) {
  std::string value;
  if (Find(key)) {
    const int type = sqlite3_column_type(get_.get(), 0);
    if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_.get(), 0));
      value.assign(text, static_cast<size_t>(sqlite3_column_bytes(get_.get(), 0)));
    } else {
      ReportWrongType(key, type, "a string");
    }
  }
  sqlite3_reset(get_.get());
  return value;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  const bool found = Find(key);
  sqlite3_reset(get_.get());
  return found;
}

void SqlitePreferenceStore::Write(const Unsaved& write) {
  // Some errors end the transaction; a write must still wait for Save. The new transaction
  // writes every unsaved write, this one too.
  if (sqlite3_get_autocommit(db_.get())) Begin();
  else Put(write);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  Unsaved& write = Record(key, Unsaved::Kind::INT);
  write.number = value;
  Write(write);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Unsaved& write = Record(key, Unsaved::Kind::STRING);
  write.text = value;
  Write(write);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) { Write(Record(key, Unsaved::Kind::DELETED)); }

SqlitePreferenceStore::FileId SqlitePreferenceStore::IdOf(const char* path) {
  struct stat info {};
  if (stat(path, &info) != 0) return {};
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

void SqlitePreferenceStore::RememberFiles() {
  file_ = IdOf(path_.c_str());
  wal_ = journal_ == Journal::Wal ? IdOf(wal_path_.c_str()) : FileId{};
}

// The log stays while a connection is open, so one that went missing was deleted too. A file
// of another identity at the path (a folder put in its place) is not ours either.
bool SqlitePreferenceStore::FilesInPlace() const {
  return file_.inode != 0 && IdOf(path_.c_str()) == file_ && (wal_.inode == 0 || IdOf(wal_path_.c_str()) == wal_);
}

bool SqlitePreferenceStore::Recreate(std::string* reason) {
  // The whole store is copied into memory first: the old connection must be closed before a
  // new file takes the name, because closing deletes its log by name.
  sqlite3* copy = nullptr;
  sqlite3_open(":memory:", &copy);
  // What the open transaction held is in the journal of unsaved writes, which Begin writes again.
  if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
  if (!CopyDatabase(db_.get(), copy, reason)) {
    sqlite3_close(copy);
    Begin();
    return false;
  }
  get_.reset(), set_.reset(), delete_.reset(), dump_.reset(), begin_.reset(), commit_.reset();
  db_.reset();
  file_ = wal_ = {};
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (IdOf(path_.c_str()).inode == 0) {
    // A log or index left beside a deleted store belongs to it; a new store must not read it.
    std::filesystem::remove(wal_path_, ec);
    std::filesystem::remove(path_ + "-shm", ec);
  }
  Outcome outcome = OpenChecked(path_, journal_);
  if (outcome.db && CopyDatabase(copy, outcome.db, reason)) {
    sqlite3_close(copy);
    db_.reset(outcome.db);
  } else {
    // The game goes on in the copy, which the next Save tries again to write to a file.
    if (reason->empty()) *reason = outcome.problem.reason;
    sqlite3_close(outcome.db);
    db_.reset(copy);
  }
  std::string unprepared;
  if (!Prepare(&unprepared) && reason->empty()) *reason = unprepared;
  if (db_.get() != copy) RememberFiles();
  Begin();
  return file_.inode != 0;
}

void SqlitePreferenceStore::Settle() {
  const bool was_file = file_.inode != 0;
  std::string reason;
  if (!Recreate(&reason)) {
    displaced_ = (was_file ? Escaped(path_, PATH_BYTES) + " was deleted or replaced and cannot be made again: "
                           : Escaped(path_, PATH_BYTES) + " cannot be made: ") +
                 Escaped(reason, REASON_MAX);
    return;
  }
  ++written_saves_;  // a new file, even when no write is waiting
  const std::string kept = KeptName(path_);
  std::error_code ec;
  const bool had_copy = std::filesystem::remove(kept, ec);
  std::filesystem::remove(kept + "-journal", ec);
  // The whole saved game reached the file: that is the end of a fault about its place.
  if (failing_ || had_copy)
    Log::Write("preferences: made " + Escaped(path_, PATH_BYTES) + " again with the whole saved game" +
               (had_copy ? " kept in " + Escaped(kept, PATH_BYTES) : "") + "; changes are saved again");
  else
    Log::Write("preferences: " + Escaped(path_, PATH_BYTES) + " was deleted while the game ran; made it again with the whole saved game");
  failing_ = kept_ = false;
  displaced_.clear();
}

bool SqlitePreferenceStore::KeepCopy() {
  // Written whole each time, in a rollback journal: a kill in the middle leaves the last copy.
  Outcome outcome = OpenChecked(KeptName(path_), Journal::Rollback);
  std::string reason;
  const bool copied = outcome.db && CopyDatabase(db_.get(), outcome.db, &reason);
  sqlite3_close(outcome.db);
  return copied;
}

bool SqlitePreferenceStore::LockHeld() {
  if (!lock_) return true;
  std::string error;
  switch (lock_->Keep(&error)) {
    case DataFolderLock::Held::YES: return true;
    case DataFolderLock::Held::AGAIN:
      Log::Write("preferences: " + error + "; took the lock again");
      return true;
    case DataFolderLock::Held::NO: break;
  }
  kept_ = false;  // what comes now reaches no file
  Fail(error + "; nothing more is saved");
  return false;
}

void SqlitePreferenceStore::Save() {
  // Another game on the folder writes its own store there: not one more commit of ours.
  if (!LockHeld()) return;
  if (!FilesInPlace()) Settle();
  // A fault that ended the transaction (a full disk in the rollback journal) left the kept writes
  // outside any: they go into a new one, so that this save commits them.
  if (sqlite3_get_autocommit(db_.get())) Begin();
  const bool on_file = file_.inode != 0;
  // A write refused inside a transaction that still commits (another connection held the write
  // lock) is put again by the next Begin; when it goes in then, it is committed with this save.
  for (int pass = 0; pass < 2; ++pass) {
    const bool committed = Run(commit_.get(), "save");
    const bool refused = committed && write_failed_;
    if (committed && !write_failed_) unsaved_count_ = 0;
    if (committed && written_ && on_file) ++written_saves_;
    // Only a commit of writes that all went through to the file shows the fault has gone.
    if (committed && failing_ && written_ && !write_failed_ && on_file) {
      failing_ = false;
      Log::Write("preferences: store fault cleared; changes are saved again");
    }
    if (!on_file && committed) {
      // In memory only: the kept file beside is what the next start will have.
      kept_ = KeepCopy();
      Fail(displaced_ + (kept_ ? "; the saved game is kept in " + Escaped(KeptName(path_), PATH_BYTES) +
                                     " until the store can be made again"
                               : "; nor can a copy be kept beside it: changes are not saved"));
    }
    // A failed commit that kept its transaction is retried by the next Save.
    if (sqlite3_get_autocommit(db_.get())) Begin();
    if (!refused || !written_ || write_failed_) return;
  }
}

std::vector<SqlitePreferenceStore::Row> SqlitePreferenceStore::Rows() {
  std::vector<Row> rows;
  sqlite3_stmt* dump = dump_.get();
  while (sqlite3_step(dump) == SQLITE_ROW) {
    auto text = [dump](int column) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(dump, column));
      return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(dump, column)));
    };
    const int type = sqlite3_column_type(dump, 1);
    const Kind kind = type == SQLITE_INTEGER ? Kind::Int : type == SQLITE_TEXT ? Kind::String : Kind::Other;
    rows.push_back({text(0), text(1), kind});
  }
  sqlite3_reset(dump);
  return rows;
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::Dump() {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (Row& row : Rows()) pairs.emplace_back(std::move(row.key), std::move(row.value));
  return pairs;
}

}  // namespace engine
