#pragma once
// Opening a file as the preference store and checking that it is one: the mark, the table, the
// journal mode and durable commits. A file that is not a store is only read, never written, so
// that whatever it is keeps every byte; what to do with it is the caller's choice.
#include <cstddef>
#include <string>

struct sqlite3;

namespace engine {

// How commits reach the file: a write-ahead log, or a rollback journal where the file system
// has no shared memory for the log's index (the browser's).
enum class StoreJournal { Wal, Rollback };

// Longest SQLite message a log line takes: its messages about a damaged file quote its names.
inline constexpr size_t STORE_ERROR_MAX = 160;

// What stands at a path that is not a file ("a folder", "a FIFO", "a device"); "" for a file or
// nothing. Such a thing holds no saved game to move aside, and opening a FIFO would wait for ever.
std::string NotAFile(const std::string& path);

// Opens the file at path as a store, making an empty one where there is none. Null, with one line
// in error, on any fault; `damaged` then says the file is unreadable as a store (another
// program's, corrupt), as opposed to the system failing or something else standing there.
sqlite3* OpenStoreFile(const std::string& path, StoreJournal journal, bool& damaged, std::string& error);

// A fresh store in memory, for a game that has no file to go on from.
sqlite3* OpenStoreInMemory(std::string& error);

// Copies a whole database, schema and header included, from one connection into another.
bool CopyStore(sqlite3* from, sqlite3* to, std::string& error);
// The same into a new database in memory; null, with SQLite's line in error, when it cannot.
sqlite3* CopyIntoMemory(sqlite3* from, std::string& error);

// Runs statements that return no rows; SQLite's result code.
int ExecStore(sqlite3* db, const char* sql);

}  // namespace engine
