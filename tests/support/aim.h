#pragma once
// Where a finger finds a creature in a crowd: a point of the screen (bottom-left pixels) where
// the pick hits this object's box and no other in front of it. Tests and benchmarks aim with it.
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace test {

// False when the object has no box or others hide all of it; `allowed`, when given, rules out
// points (a player keeps clear of the buttons over the field).
inline bool AimAt(engine::Scene& scene, const engine::GameObject& obj, engine::Vector2& at,
                  const std::function<bool(engine::Vector2)>& allowed = {}) {
  auto* box = obj.GetComponent<engine::BoxCollider2D>();
  if (!box || !scene.main_camera()) return false;
  engine::Vector3 scale = obj.transform().lossy_scale();
  engine::Vector3 centre = obj.transform().TransformPoint({box->offset.x, box->offset.y, 0});
  for (float fy : {0.f, 0.3f, -0.3f, 0.45f, -0.45f})
    for (float fx : {0.f, 0.3f, -0.3f, 0.45f, -0.45f}) {
      engine::Vector2 w{centre.x + fx * box->size.x * std::fabs(scale.x),
                        centre.y + fy * box->size.y * std::fabs(scale.y)};
      if (engine::Physics::OverlapPoint(scene, w, 1) != box) continue;
      engine::Vector3 s = scene.main_camera()->WorldToScreen({w.x, w.y, 0});
      if (allowed && !allowed({s.x, s.y})) continue;
      at = {s.x, s.y};
      return true;
    }
  return false;
}

}  // namespace test
