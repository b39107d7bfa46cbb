#pragma once
// The comparisons of automation (`expect`, `--until`): a state value against a JSON value.
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

struct Operator {
  std::string_view name;
  bool (*holds)(const nlohmann::json& actual, const nlohmann::json& wanted);
};

// One of == != < <= > >=; null for anything else. Order is asked only of two numbers or two
// strings; anything else fails the comparison.
const Operator* FindOperator(std::string_view name);
// Where the first operator in `text` begins, the longer spelling winning ("<=" over "<");
// npos when there is none.
size_t FindOperatorIn(std::string_view text, const Operator*& found);

}  // namespace app
