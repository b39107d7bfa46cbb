#include "app/automation/json_value.h"

#include <algorithm>

#include "engine/core/fail.h"
#include "engine/core/quoted.h"

namespace app {
namespace {

// Brackets open at once, outside strings, at the deepest point of the text.
size_t Depth(std::string_view text) {
  size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool ParseJsonValue(std::string_view text, nlohmann::json& out, std::string& error) {
  if (Depth(text) > MAX_JSON_DEPTH)
    return engine::Fail(error, "a JSON value nested deeper than " + std::to_string(MAX_JSON_DEPTH) +
                                   " levels: " + engine::Quoted(text));
  out = nlohmann::json::parse(text, nullptr, false);
  if (text.empty() || out.is_discarded()) return engine::Fail(error, "not a JSON value: " + engine::Quoted(text));
  return true;
}

}  // namespace app
