#include "engine/store/move_aside.h"

#include <filesystem>

#include "engine/core/fail.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The store file and the companions SQLite keeps beside it.
constexpr const char* SUFFIXES[] = {"", "-wal", "-shm"};

bool Taken(const std::string& name) {
  std::error_code ec;
  return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

bool TakenWithCompanions(const std::string& name) {
  for (const char* suffix : SUFFIXES)
    if (Taken(name + suffix)) return true;
  return false;
}

bool Move(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return Fail(error, "cannot move " + from + " to " + to + ": " + ec.message());
  return true;
}

}  // namespace

std::string DamagedName(const std::string& path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return path + ".damaged-" + stamp;
}

bool MoveAside(const std::string& path, std::string& moved_to, std::string& error) {
  const std::string base = DamagedName(path, std::time(nullptr));
  std::string target = base;
  for (int n = 1; TakenWithCompanions(target); ++n) target = base + "-" + std::to_string(n);
  // Check-then-rename is safe here: the data folder lock keeps every other
  // game process out of this folder.
  for (const char* suffix : SUFFIXES)
    if (Taken(path + suffix) && !Move(path + suffix, target + suffix, error)) return false;
  moved_to = target;
  return true;
}

}  // namespace engine
