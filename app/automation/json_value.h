#pragma once
// A JSON value from outside (an `expect` line, --until): parsed only when it nests no deeper
// than the state ever does by far, as printing a value walks it one level a call.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

constexpr size_t MAX_JSON_DEPTH = 64;

// False with a one-line `error` when `text` is not one JSON value or nests too deep.
bool ParseJsonValue(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace app
