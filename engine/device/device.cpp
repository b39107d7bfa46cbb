#include "engine/device/device.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace engine {

double SystemClock::UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

int SystemClock::UtcOffsetSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

int64_t Device::LocalTicks() {
  if (!clock) return 0;
  constexpr int64_t EPOCH_TICKS = 621355968000000000LL;  // 1970-01-01 in ticks since year 1
  double local = clock->UnixSeconds() + clock->UtcOffsetSeconds();
  return static_cast<int64_t>(std::floor(local * 1e7)) + EPOCH_TICKS;
}

int Device::LocalMillisecond() {
  if (!clock) return 0;
  double local = clock->UnixSeconds() + clock->UtcOffsetSeconds();
  auto ms = static_cast<int64_t>(std::floor(local * 1000));
  return static_cast<int>(((ms % 1000) + 1000) % 1000);
}

bool Device::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

int64_t Device::FileLength(const std::string& path) {
  std::error_code ec;
  auto n = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

bool Device::DeleteFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

void Device::OpenURL(const std::string& url) {
  opened_urls.push_back(url);
  if (url_opener) url_opener(url);
}

std::string Device::CallNative(const std::string& method, const std::vector<std::string>& args) {
  native_calls.push_back({method, args});
  return native_activity ? native_activity->Call(method, args) : std::string();
}

bool Device::CallNativeBool(const std::string& method, const std::vector<std::string>& args) {
  native_calls.push_back({method, args});
  return native_activity && native_activity->CallBool(method, args);
}

void Device::Reset() {
  native_calls.clear();
  opened_urls.clear();
  pending_captures.clear();
  failed_captures.clear();
  quit_requested = false;
}

}  // namespace engine
