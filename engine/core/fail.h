#pragma once
// The one way engine and app code reports that a step failed: the step returns false (or an
// empty result) and leaves one line saying why in the caller's `error`. The caller decides
// whether that line is logged, printed or passed up with more words in front.
#include <string>
#include <utility>

namespace engine {

// `return Fail(error, "what went wrong");` in a step that returns bool.
inline bool Fail(std::string& error, std::string line) {
  error = std::move(line);
  return false;
}

}  // namespace engine
