#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Slab test of a ray against an axis-aligned box; entry distance or -1.
float SlabEntry(const float* o, const float* d, const float* lo, const float* hi, int n) {
  float t0 = 0, t1 = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return -1;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return -1;
  }
  return t0;
}

}  // namespace

void Collider2D::Attach(Scene& s) { s.Registered<Collider2D>().push_back(this); }
void Collider2D::Detach(Scene& s) { std::erase(s.Registered<Collider2D>(), this); }

Vector2 Collider2D::WorldCentre() const {
  Vector3 p = transform().TransformPoint({offset.x, offset.y, 0});
  return {p.x, p.y};
}

bool BoxCollider2D::ContainsPoint(Vector2 w) const {
  Vector2 c = WorldCentre();
  Vector3 s = transform().lossy_scale();
  float hw = std::fabs(size.x * s.x) / 2, hh = std::fabs(size.y * s.y) / 2;
  return w.x >= c.x - hw && w.x <= c.x + hw && w.y >= c.y - hh && w.y <= c.y + hh;
}

float BoxCollider2D::RayEntry(Vector2 o, Vector2 d) const {
  Vector2 c = WorldCentre();
  Vector3 s = transform().lossy_scale();
  float hw = std::fabs(size.x * s.x) / 2, hh = std::fabs(size.y * s.y) / 2;
  float oo[2] = {o.x, o.y}, dd[2] = {d.x, d.y}, lo[2] = {c.x - hw, c.y - hh}, hi[2] = {c.x + hw, c.y + hh};
  return SlabEntry(oo, dd, lo, hi, 2);
}

bool CircleCollider2D::ContainsPoint(Vector2 w) const {
  Vector2 c = WorldCentre();
  Vector3 s = transform().lossy_scale();
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  Vector2 d = w - c;
  return d.x * d.x + d.y * d.y <= r * r;
}

float CircleCollider2D::RayEntry(Vector2 o, Vector2 d) const {
  if (ContainsPoint(o)) return 0;
  Vector2 c = WorldCentre();
  Vector3 s = transform().lossy_scale();
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  float a = d.x * d.x + d.y * d.y;
  if (a == 0) return -1;
  Vector2 m = o - c;
  float b = m.x * d.x + m.y * d.y, cc = m.x * m.x + m.y * m.y - r * r;
  float disc = b * b - a * cc;
  if (disc < 0) return -1;
  float t = (-b - std::sqrt(disc)) / a;
  return t >= 0 ? t : -1;
}

void Collider3D::Attach(Scene& s) { s.Registered<Collider3D>().push_back(this); }
void Collider3D::Detach(Scene& s) { std::erase(s.Registered<Collider3D>(), this); }

float Collider3D::RayEntry(const Ray& ray) const {
  Vector3 c = transform().TransformPoint(center);
  Vector3 s = transform().lossy_scale();
  Vector3 h{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2};
  float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z}, hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
  return SlabEntry(o, d, lo, hi, 3);
}

}  // namespace engine
