#pragma once
// Position, scale and rotation of an object relative to its parent.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 local_position{};
  Vector3 local_scale{1, 1, 1};
  Vector3 local_euler{};  // degrees, applied z, then x, then y

  GameObject& game_object() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents, keeping the local values (not the world position).
  void SetParent(Transform* parent);

  Vector3 position() const;             // world position
  void SetPosition(Vector3 world);      // moves so that the world position becomes `world`
  Vector3 lossy_scale() const;          // product of the local scales up the chain
  float world_rotation_z() const;       // sum of the z rotations up the chain

  // Maps a point of this object's local space into world space.
  Vector3 TransformPoint(Vector3 local) const;

 private:
  friend class GameObject;
  Vector3 InverseTransformPoint(Vector3 world) const;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
