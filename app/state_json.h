#pragma once
// The state of the running game as JSON, for automation and scenario tests.
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

nlohmann::json BuildState(engine::Scene& scene);
// Member at a dotted path ("Data.level_enabled.1.3"); null pointer when absent.
const nlohmann::json* FindPath(const nlohmann::json& root, const std::string& dotted);

}  // namespace app
