#pragma once
// Where automation taps an object: its collider's centre, or else its position, as a screen
// point in pixels from the top-left.
#include <cstddef>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app {

// False, with `error` naming what is missing, when the scene has no INDEX-th object of that
// name or no camera.
bool ObjectScreenPoint(engine::Scene& scene, const std::string& name, size_t index, engine::Vector2& point,
                       std::string& error);

}  // namespace app
