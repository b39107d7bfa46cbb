#include "app/automation/state_condition.h"

#include "engine/core/quoted.h"
#include "app/automation/json_value.h"
#include "app/automation/state_json.h"

namespace app {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<StateCondition> StateCondition::Parse(std::string_view text, std::string& error) {
  StateCondition c;
  c.text_ = text;
  const size_t at = FindOperatorIn(text, c.op_);
  if (at == std::string_view::npos) {
    error = "expected PATH OP VALUE with OP one of == != < <= > >=, got " + engine::Quoted(text);
    return std::nullopt;
  }
  c.path_ = Trimmed(text.substr(0, at));
  const std::string_view value = Trimmed(text.substr(at + c.op_->name.size()));
  c.member_ = c.path_.substr(0, c.path_.find('.'));
  if (!IsStateMember(c.member_)) {
    error = "no state member " + engine::Quoted(c.member_) + " in " + engine::Quoted(text);
    return std::nullopt;
  }
  if (!ParseJsonValue(value, c.value_, error)) return std::nullopt;
  return c;
}

std::optional<nlohmann::json> StateCondition::Value(engine::Scene& scene) const {
  std::optional<nlohmann::json> member = BuildStateMember(scene, member_);
  if (!member || path_ == member_) return member;
  const nlohmann::json* found = FindPath(*member, path_.substr(member_.size() + 1));
  if (!found) return std::nullopt;
  return *found;
}

bool StateCondition::Holds(engine::Scene& scene) const {
  const std::optional<nlohmann::json> value = Value(scene);
  return value && op_->holds(*value, value_);
}

}  // namespace app
