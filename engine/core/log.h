#pragma once
// The platform's debug log: every line goes to the sink and into a short history
// that automation can read back.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  static constexpr size_t HISTORY = 200;
  static void Write(std::string_view line);
  static const std::deque<std::string>& Recent() { return recent_; }
  // Where lines go besides the history (nowhere until the host sets a sink).
  static void SetSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  static void Reset() { recent_.clear(); }

 private:
  static inline std::deque<std::string> recent_;
  static inline std::function<void(std::string_view)> sink_;
};

}  // namespace engine
