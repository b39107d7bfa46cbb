#pragma once
// A condition on the game's state, as `--until` takes it: a dotted path, an operator and a
// JSON value in one word ("Data.ending_enabled.3==1"), checked against the running game.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/automation/json_compare.h"

namespace engine {
class Scene;
}

namespace app {

class StateCondition {
 public:
  // None, with a one-line `error`, when `text` is not PATH OP VALUE.
  static std::optional<StateCondition> Parse(std::string_view text, std::string& error);
  bool Holds(engine::Scene& scene) const;
  // Whether a state value of the kind of `actual` could ever meet the condition; false, with a
  // one-line `error`, when the kinds differ or the operator orders what has no order.
  bool CanHold(const nlohmann::json& actual, std::string& error) const;
  // The value at the path now; none when the state has no such member.
  std::optional<nlohmann::json> Value(engine::Scene& scene) const;
  // The top-level state member the path starts in ("Data" for "Data.level").
  const std::string& member() const { return member_; }
  const std::string& text() const { return text_; }
  const std::string& path() const { return path_; }

 private:
  std::string text_, path_, member_, value_text_;
  const Operator* op_ = nullptr;
  nlohmann::json value_;
};

}  // namespace app
