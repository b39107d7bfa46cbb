#pragma once
// Moving a damaged file out of the way without destroying anything.
#include <ctime>
#include <string>

namespace engine {

// "<path>.damaged-YYYYMMDD-HHMMSS" in local time: the first name tried.
std::string DamagedName(const std::string& path, std::time_t when);

// Renames path (and its SQLite -wal/-shm companions) to
// "<path>.damaged-YYYYMMDD-HHMMSS[-N]", a name none of them has yet, given back in moved_to;
// false, with one line in error, when one of them cannot be moved.
bool MoveAside(const std::string& path, std::string& moved_to, std::string& error);

}  // namespace engine
