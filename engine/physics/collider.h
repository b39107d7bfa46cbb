#pragma once
// 2D box and circle colliders for picking, and a 3D box for ray picks.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vector2 offset{};
  // True when the world point lies inside the collider.
  virtual bool ContainsPoint(Vector2 world) const = 0;
  // Entry distance along a 2D ray, or a negative number when it misses.
  virtual float RayEntry(Vector2 origin, Vector2 dir) const = 0;

 protected:
  Vector2 WorldCentre() const;
  void Attach(Scene& s) override;
  void Detach(Scene& s) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  bool ContainsPoint(Vector2 world) const override;
  float RayEntry(Vector2 origin, Vector2 dir) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool ContainsPoint(Vector2 world) const override;
  float RayEntry(Vector2 origin, Vector2 dir) const override;
};

class Collider3D : public Component {
 public:
  Vector3 center{};
  Vector3 size{1, 1, 1};
  float RayEntry(const Ray& ray) const;  // negative when missed

 protected:
  void Attach(Scene& s) override;
  void Detach(Scene& s) override;
};

}  // namespace engine
