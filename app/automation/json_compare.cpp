#include "app/automation/json_compare.h"

namespace app {
namespace {

using nlohmann::json;

bool Ordered(const json& a, const json& b) {
  return (a.is_number() && b.is_number()) || (a.is_string() && b.is_string());
}

// Two-character spellings first, so that a search finds "<=" before "<".
constexpr Operator OPERATORS[] = {
    {"==", [](const json& a, const json& b) { return a == b; }},
    {"!=", [](const json& a, const json& b) { return a != b; }},
    {"<=", [](const json& a, const json& b) { return Ordered(a, b) && a <= b; }},
    {">=", [](const json& a, const json& b) { return Ordered(a, b) && a >= b; }},
    {"<", [](const json& a, const json& b) { return Ordered(a, b) && a < b; }},
    {">", [](const json& a, const json& b) { return Ordered(a, b) && a > b; }},
};

}  // namespace

const Operator* FindOperator(std::string_view name) {
  for (const Operator& op : OPERATORS)
    if (op.name == name) return &op;
  return nullptr;
}

size_t FindOperatorIn(std::string_view text, const Operator*& found) {
  for (size_t i = 0; i < text.size(); ++i)
    for (const Operator& op : OPERATORS)
      if (text.substr(i, op.name.size()) == op.name) {
        found = &op;
        return i;
      }
  return std::string_view::npos;
}

}  // namespace app
