#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

bool OnMask(const Component& c, int mask) {
  int layer = c.game_object().layer;
  return layer >= 0 && layer < 32 && (mask & (1 << layer)) && c.IsActiveAndEnabled();
}

}  // namespace

Collider2D* Physics::OverlapPoint(Scene& scene, Vector2 p, int mask) {
  Collider2D* best = nullptr;
  float best_z = 0;
  for (Collider2D* c : scene.Registered<Collider2D>()) {
    if (!OnMask(*c, mask) || !c->ContainsPoint(p)) continue;
    float z = c->transform().position().z;
    if (!best || z < best_z) {
      best = c;
      best_z = z;
    }
  }
  return best;
}

Collider2D* Physics::Raycast2D(Scene& scene, Vector2 o, Vector2 d, float distance, int mask) {
  if (d.x == 0 && d.y == 0) return OverlapPoint(scene, o, mask);
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  Vector2 n{d.x / len, d.y / len};
  Collider2D* best = nullptr;
  float best_t = distance;
  for (Collider2D* c : scene.Registered<Collider2D>()) {
    if (!OnMask(*c, mask)) continue;
    float t = c->RayEntry(o, n);
    if (t >= 0 && t <= best_t) {
      best = c;
      best_t = t;
    }
  }
  return best;
}

Collider3D* Physics::Raycast3D(Scene& scene, const Ray& ray, float distance, int mask) {
  Collider3D* best = nullptr;
  float best_t = distance;
  for (Collider3D* c : scene.Registered<Collider3D>()) {
    if (!OnMask(*c, mask)) continue;
    float t = c->RayEntry(ray);
    if (t >= 0 && t <= best_t) {
      best = c;
      best_t = t;
    }
  }
  return best;
}

}  // namespace engine
