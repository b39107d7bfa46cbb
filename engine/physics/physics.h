#pragma once
// Picking against the scene's colliders.
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Collider3D;
class Scene;

class Physics {
 public:
  // Collider on a layer of `layer_mask` that contains the point; the one nearest the camera wins.
  static Collider2D* OverlapPoint(Scene& scene, Vector2 world, int layer_mask);
  // 2D ray cast up to `distance`; a zero direction is a point test at the origin.
  static Collider2D* Raycast2D(Scene& scene, Vector2 origin, Vector2 dir, float distance,
                               int layer_mask);
  static Collider3D* Raycast3D(Scene& scene, const Ray& ray, float distance, int layer_mask);
  static constexpr int DEFAULT_LAYERS = ~(1 << 2);  // all but "ignore raycast"
};

}  // namespace engine
