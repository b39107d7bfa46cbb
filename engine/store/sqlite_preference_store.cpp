#include "engine/store/sqlite_preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "engine/core/fail.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/move_aside.h"

namespace engine {
namespace {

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

std::string Shown(const std::string& path) { return Escaped(path, PATH_BYTES); }
std::string ShownError(const std::string& error) { return Escaped(error, STORE_ERROR_MAX); }

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SqlitePreferenceStore::DatabaseDeleter::operator()(sqlite3* db) const {
  // Closing with the transaction still open rolls it back: unsaved is unsaved.
  sqlite3_close(db);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Start(sqlite3* db, const std::string& path,
                                                                    Journal journal, std::string& error) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path, journal));
  if (!store->Prepare(error)) store.reset();
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Journal journal,
                                                                   std::string& error) {
  const std::string kept = KeptName(path);
  std::unique_ptr<SqlitePreferenceStore> store;
  // What was found wrong with the last file that did not open: the words after ours in a line.
  std::string open_error;
  bool damaged = false;
  auto start = [&](sqlite3* db) { return db ? Start(db, path, journal, open_error) : nullptr; };
  std::error_code ec;
  if (std::filesystem::exists(kept, ec)) {
    // The last game could not write the store at its path: what it kept is the newest saved game.
    store = start(OpenStoreFile(kept, Journal::Rollback, damaged, open_error));
    if (!store && !damaged) {
      Fail(error, "cannot open the kept copy of the preference store " + Shown(kept) + ": " + ShownError(open_error));
      return nullptr;
    }
    if (!store) {
      std::string moved_to, move_error;
      if (!MoveAside(kept, moved_to, move_error)) {
        Fail(error, "the kept copy " + Shown(kept) + " is not readable and cannot be moved aside: " + Shown(move_error));
        return nullptr;
      }
      Log::Write("preferences: the copy kept in " + Shown(kept) + " was not a readable store (" +
                 ShownError(open_error) + "); moved it to " + Shown(moved_to));
    }
  }
  if (!store && !NotAFile(path).empty()) {
    // Nothing to read at the path and no copy: a game from nothing, kept beside it from the first save.
    store = start(OpenStoreInMemory(open_error));
    if (!store) {
      Fail(error, "cannot open preference store " + Shown(path) + ": " + ShownError(open_error));
      return nullptr;
    }
  }
  if (store) {
    // Off its path: the first save puts it back there, or keeps it beside with the fault told.
    store->Begin();
    store->Save();
    return store;
  }
  store = start(OpenStoreFile(path, journal, damaged, open_error));
  if (!store && damaged) {
    std::string moved_to, move_error;
    if (!MoveAside(path, moved_to, move_error)) {
      Fail(error, "preference store " + Shown(path) + " is not readable (" + ShownError(open_error) +
                      ") and cannot be moved aside: " + Shown(move_error));
      return nullptr;
    }
    Log::Write("preferences: " + Shown(path) + " was not a readable store (" + ShownError(open_error) +
               "); moved it to " + Shown(moved_to) + " and started a fresh store");
    store = start(OpenStoreFile(path, journal, damaged, open_error));
  }
  if (!store) {
    Fail(error, "cannot open preference store " + Shown(path) + ": " + ShownError(open_error));
    return nullptr;
  }
  store->Begin();
  store->place_.Remember();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path, Journal journal)
    : place_(std::move(path), journal), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::Prepare(std::string& error) {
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
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK)
      return Fail(error, sqlite3_errmsg(db_.get()));
    statement->reset(prepared);
  }
  return true;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, const char* action) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) ReportFault(std::string("cannot ") + action + ": " + sqlite3_errmsg(db_.get()));
  return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::ReportFault(const std::string& line) {
  if (failing_) return;
  failing_ = true;
  Log::Write("preferences: store fault: " + line + "; further failures go unlogged until it clears");
}

void SqlitePreferenceStore::BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

bool SqlitePreferenceStore::Find(std::string_view key) {
  BindKey(get_.get(), key);
  const int rc = sqlite3_step(get_.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    ReportFault("cannot read " + std::string(key) + ": " + sqlite3_errmsg(db_.get()));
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

void SqlitePreferenceStore::Begin() {
  written_ = write_failed_ = false;
  if (!Run(begin_.get(), "start a transaction")) return;
  for (const UnsavedWrites::Write& write : unsaved_) Put(write);
}

void SqlitePreferenceStore::Put(const UnsavedWrites::Write& write) {
  using Change = UnsavedWrites::Change;
  sqlite3_stmt* statement = set_.get();
  const char* action = "write an int";
  switch (write.change) {
    case Change::SetInt: sqlite3_bind_int(statement, 2, write.number); break;
    case Change::SetString:
      sqlite3_bind_text(statement, 2, write.text.data(), static_cast<int>(write.text.size()), SQLITE_STATIC);
      action = "write a string";
      break;
    case Change::Delete:
      statement = delete_.get();
      action = "delete a key";
      break;
  }
  BindKey(statement, write.key);
  if (Run(statement, action)) written_ = true;
  else write_failed_ = true;
}

void SqlitePreferenceStore::Write(const UnsavedWrites::Write& write) {
  // Some errors end the transaction; a write must still wait for Save. The new transaction
  // writes every unsaved write, this one too.
  if (sqlite3_get_autocommit(db_.get())) Begin();
  else Put(write);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  UnsavedWrites::Write& write = unsaved_.Record(key, UnsavedWrites::Change::SetInt);
  write.number = value;
  Write(write);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  UnsavedWrites::Write& write = unsaved_.Record(key, UnsavedWrites::Change::SetString);
  write.text = value;
  Write(write);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  Write(unsaved_.Record(key, UnsavedWrites::Change::Delete));
}

bool SqlitePreferenceStore::Recreate(std::string& error) {
  // The whole store is copied into memory first: the old connection must be closed before a
  // new file takes the name, because closing deletes its log by name.
  // What the open transaction held is in the journal of unsaved writes, which Begin writes again.
  if (!sqlite3_get_autocommit(db_.get())) ExecStore(db_.get(), "ROLLBACK");
  sqlite3* copy = CopyIntoMemory(db_.get(), error);
  if (!copy) {
    Begin();
    return false;
  }
  get_.reset(), set_.reset(), delete_.reset(), dump_.reset(), begin_.reset(), commit_.reset();
  db_.reset();
  place_.Forget();
  // The game goes on in the copy when no file can be made; the next Save tries again.
  sqlite3* made = place_.Make(copy, error);
  db_.reset(made ? made : copy);
  if (made) sqlite3_close(copy);
  std::string unprepared;
  if (!Prepare(unprepared) && error.empty()) error = unprepared;
  if (made) place_.Remember();
  Begin();
  return place_.OnFile();
}

void SqlitePreferenceStore::Settle() {
  const bool was_file = place_.OnFile();
  const std::string shown = Shown(place_.path());
  std::string error;
  if (!Recreate(error)) {
    displaced_ = (was_file ? shown + " was deleted or replaced and cannot be made again: " : shown + " cannot be made: ") +
                 ShownError(error);
    return;
  }
  ++written_saves_;  // a new file, even when no write is waiting
  const bool had_copy = place_.DropKept();
  // The whole saved game reached the file: that is the end of a fault about its place.
  if (failing_ || had_copy)
    Log::Write("preferences: made " + shown + " again with the whole saved game" +
               (had_copy ? " kept in " + Shown(KeptName(place_.path())) : "") + "; changes are saved again");
  else
    Log::Write("preferences: " + shown + " was deleted while the game ran; made it again with the whole saved game");
  failing_ = kept_ = false;
  displaced_.clear();
}

bool SqlitePreferenceStore::LockHeld() {
  if (!lock_ || lock_->InPlace()) return true;
  std::string error;
  if (lock_->Retake(error)) {
    Log::Write("preferences: the lock file " + Shown(lock_->path()) + " was deleted or replaced; took the lock again");
    return true;
  }
  kept_ = false;  // what comes now reaches no file
  ReportFault(error + "; nothing more is saved");
  return false;
}

void SqlitePreferenceStore::Save() {
  // Another game on the folder writes its own store there: not one more commit of ours.
  if (!LockHeld()) return;
  if (!place_.InPlace()) Settle();
  // A fault that ended the transaction (a full disk in the rollback journal) left the kept writes
  // outside any: they go into a new one, so that this save commits them.
  if (sqlite3_get_autocommit(db_.get())) Begin();
  const bool on_file = place_.OnFile();
  // Two passes, because a write can be refused inside a transaction that still commits (another
  // connection held the write lock): the first commit leaves it unsaved, the next Begin puts it
  // again, and when it goes in then, the second pass commits it with this same save.
  for (int pass = 0; pass < 2; ++pass) {
    const bool committed = Run(commit_.get(), "save");
    const bool refused = committed && write_failed_;
    if (committed && !write_failed_) unsaved_.Clear();
    if (committed && written_ && on_file) ++written_saves_;
    // Only a commit of writes that all went through to the file shows the fault has gone.
    if (committed && failing_ && written_ && !write_failed_ && on_file) {
      failing_ = false;
      Log::Write("preferences: store fault cleared; changes are saved again");
    }
    if (!on_file && committed) {
      // In memory only: the kept file beside is what the next start will have.
      std::string ignored;
      kept_ = place_.Keep(db_.get(), ignored);
      ReportFault(displaced_ + (kept_ ? "; the saved game is kept in " + Shown(KeptName(place_.path())) +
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
    const ValueKind kind = type == SQLITE_INTEGER ? ValueKind::Int
                           : type == SQLITE_TEXT  ? ValueKind::String
                                                  : ValueKind::Other;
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
