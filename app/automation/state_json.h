#pragma once
// The state of the running game as JSON, for automation and scenario tests.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

nlohmann::json BuildState(engine::Scene& scene);
// One top-level member of the state ("Data", "GameMain", "frame", ...), built alone; none for an
// unknown name.
std::optional<nlohmann::json> BuildStateMember(engine::Scene& scene, std::string_view name);
bool IsStateMember(std::string_view name);
// Member at a dotted path ("Data.level_enabled.1.3"); null pointer when absent.
const nlohmann::json* FindPath(const nlohmann::json& root, const std::string& dotted);

}  // namespace app
