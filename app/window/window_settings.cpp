#include "app/window/window_settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/quoted.h"
#include "engine/device/device.h"

namespace app {
namespace {

using nlohmann::json;

// Beyond any desktop's size, a number in the file is damage, not a place.
constexpr int MAX_COORDINATE = 1 << 16;
// The file the game writes is some eighty bytes.
constexpr size_t MAX_FILE_BYTES = 4096;

bool ReadInt(const json& j, const char* name, int lo, int& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < lo || v > MAX_COORDINATE) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string WindowSettingsPath(const std::string& data_dir) { return data_dir + "/window.json"; }

std::optional<engine::WindowPlacement> LoadWindowSettings(const std::string& path, std::string& error) {
  if (!engine::Device::FileExists(path)) return std::nullopt;
  std::string text, unread;
  if (!engine::Device::ReadFile(path, MAX_FILE_BYTES, text, unread)) {
    error = "ignoring the settings file '" + engine::Escaped(path, engine::PATH_BYTES) + "', which " + unread;
    return std::nullopt;
  }
  const json j = json::parse(text, nullptr, false);
  engine::WindowPlacement p;
  auto full = j.is_object() ? j.find("fullscreen") : j.end();
  if (!j.is_object() || !ReadInt(j, "x", -MAX_COORDINATE, p.x) || !ReadInt(j, "y", -MAX_COORDINATE, p.y) ||
      !ReadInt(j, "width", 1, p.width) || !ReadInt(j, "height", 1, p.height) || full == j.end() ||
      !full->is_boolean()) {
    error = "ignoring the damaged settings file '" + engine::Escaped(path, engine::PATH_BYTES) + "'";
    return std::nullopt;
  }
  p.fullscreen = full->get<bool>();
  return p;
}

bool SaveWindowSettings(const std::string& path, const engine::WindowPlacement& p, std::string& error) {
  const json j = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
  const std::string fresh = path + ".new";
  std::error_code ec;
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    out.close();
    if (out) {
      std::filesystem::rename(fresh, path, ec);
      if (!ec) return true;
    }
  }
  error = "cannot write the settings file '" + engine::Escaped(path, engine::PATH_BYTES) + "'" + (ec ? ": " + ec.message() : "");
  std::filesystem::remove(fresh, ec);
  return false;
}

}  // namespace app
