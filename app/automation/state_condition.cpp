#include "app/automation/state_condition.h"

#include "engine/core/fail.h"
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

// "a number", "an object": a JSON kind as a sentence names it.
std::string KindOf(const nlohmann::json& j) {
  const std::string name = j.type_name();
  return (name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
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
  c.value_text_ = value;
  return c;
}

std::optional<nlohmann::json> StateCondition::Value(engine::Scene& scene) const {
  std::optional<nlohmann::json> member = BuildStateMember(scene, member_);
  if (!member || path_ == member_) return member;
  const nlohmann::json* found = FindPath(*member, path_.substr(member_.size() + 1));
  if (!found) return std::nullopt;
  return *found;
}

bool StateCondition::CanHold(const nlohmann::json& actual, std::string& error) const {
  const bool ordering = op_->name != "==" && op_->name != "!=";
  if (std::string_view(actual.type_name()) != value_.type_name())
    return engine::Fail(error, path_ + " holds " + KindOf(actual) + ", and " + engine::Quoted(value_text_) + " is " +
                                   KindOf(value_) + ": it would never hold");
  if (ordering && !actual.is_number() && !actual.is_string())
    return engine::Fail(error, std::string(op_->name) + " orders only numbers and strings, and " + path_ + " holds " +
                                   KindOf(actual));
  return true;
}

bool StateCondition::Holds(engine::Scene& scene) const {
  const std::optional<nlohmann::json> value = Value(scene);
  return value && op_->holds(*value, value_);
}

}  // namespace app
