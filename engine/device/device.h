#pragma once
// Device and system services of the running game process.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { Desktop, Android, IOS };

// Wall clock: Unix time and the local offset from UTC.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual double UnixSeconds() = 0;
  virtual int UtcOffsetSeconds() = 0;
};

class SystemClock final : public WallClock {
 public:
  double UnixSeconds() override;
  int UtcOffsetSeconds() override;
};

// The app's native activity: methods called by name with string arguments.
// Answers arrive later as native messages queued on the scene.
class NativeActivity {
 public:
  virtual ~NativeActivity() = default;
  virtual std::string Call(const std::string& method, const std::vector<std::string>& args) = 0;
  virtual bool CallBool(const std::string& method, const std::vector<std::string>& args) = 0;
};

// The platform's share sheet: a text and an image handed to other apps.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void CreateChooser(const std::string& text, const std::string& image_path) = 0;
};

struct NativeCall {
  std::string method;
  std::vector<std::string> args;
};

class Device {
 public:
  static inline std::string language = "ja";  // primary subtag, lower case: see LanguageOf
  static inline Platform platform = Platform::Desktop;
  static inline std::string data_folder = ".";
  static inline std::string app_version = "1.0";
  static inline WallClock* clock = nullptr;
  static inline NativeActivity* native_activity = nullptr;
  static inline ShareSheet* share_sheet = nullptr;

  // Every native call made and URL opened by this process, for automation.
  static inline std::vector<NativeCall> native_calls;
  static inline std::vector<std::string> opened_urls;
  static inline std::vector<std::string> pending_captures;
  static inline std::vector<std::string> failed_captures;  // paths a capture could not write
  static inline bool quit_requested = false;
  // The desktop opens URLs in the browser; headless runs only record them.
  static inline void (*url_opener)(const std::string&) = nullptr;

  // The primary subtag of a language code or locale name, lower case, as `language` holds it:
  // "pt-BR", "PT" and "pt_BR.UTF-8" all give "pt".
  static std::string LanguageOf(std::string_view code);
  // Local date-time as 100 ns ticks since year 1 (negative before it); a clock past the range of
  // the count reads as INT64_MIN or INT64_MAX.
  static int64_t LocalTicks();
  // Milliseconds part (0 to 999) of the local clock.
  static int LocalMillisecond();
  static bool FileExists(const std::string& path);
  static int64_t FileLength(const std::string& path);  // -1 when absent
  static bool DeleteFile(const std::string& path);
  // The whole of a file the game parses, read only up to `max_bytes`: a longer one is refused
  // with one line in `error` (no more than max_bytes + 1 bytes are ever held).
  static bool ReadFile(const std::string& path, size_t max_bytes, std::string& text, std::string& error);
  static void OpenURL(const std::string& url);
  static void Quit() { quit_requested = true; }
  // Written at the end of the frame.
  static void CaptureScreenshot(const std::string& path) { pending_captures.push_back(path); }
  // Calls the activity and records the call; "" / false without an activity.
  static std::string CallNative(const std::string& method, const std::vector<std::string>& args);
  static bool CallNativeBool(const std::string& method, const std::vector<std::string>& args);
  static void Reset();
};

}  // namespace engine
