#include "engine/device/device.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/fail.h"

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

std::string Device::LanguageOf(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

int64_t Device::LocalTicks() {
  if (!clock) return 0;
  constexpr int64_t EPOCH_TICKS = 621355968000000000LL;  // 1970-01-01 in ticks since year 1
  constexpr int64_t MAX_SINCE_EPOCH = INT64_MAX - EPOCH_TICKS;
  constexpr int64_t MIN_SINCE_EPOCH = INT64_MIN + EPOCH_TICKS;
  double since_epoch = std::floor((clock->UnixSeconds() + clock->UtcOffsetSeconds()) * 1e7);
  // Before year 1 the count goes negative, so time still passes for the food timers; a clock
  // beyond about 29,000 years either way reads as the nearest end.
  if (!(since_epoch > static_cast<double>(MIN_SINCE_EPOCH))) return INT64_MIN;
  if (since_epoch >= static_cast<double>(MAX_SINCE_EPOCH)) return INT64_MAX;
  return static_cast<int64_t>(since_epoch) + EPOCH_TICKS;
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

bool Device::ReadFile(const std::string& path, size_t max_bytes, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot be read");
  // Sized from the file, one byte over so that its end is seen; grown only while more comes (a
  // file still being written, or one whose length the system does not know, as a pipe's).
  constexpr size_t UNKNOWN_LENGTH = 4096;
  std::error_code ec;
  const auto length = std::filesystem::file_size(path, ec);
  const size_t bound = max_bytes + 1;
  size_t size = std::min(bound, ec ? UNKNOWN_LENGTH : length < max_bytes ? static_cast<size_t>(length) + 1 : bound);
  text.clear();
  for (size_t got = 0;; size = std::min(bound, size * 2)) {
    text.resize(size);
    in.read(text.data() + got, static_cast<std::streamsize>(size - got));
    got += static_cast<size_t>(in.gcount());
    if (got < size || size == bound || in.bad()) {
      text.resize(got);
      break;
    }
  }
  if (in.bad() || text.size() > max_bytes) {
    text.clear();
    return Fail(error, in.bad() ? "cannot be read" : "is longer than " + std::to_string(max_bytes) + " bytes");
  }
  return true;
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
