#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;

// Rotation by Euler angles in degrees: z first, then x, then y.
Vector3 Rotate(Vector3 e, Vector3 v) {
  float cz = std::cos(e.z * DEG), sz = std::sin(e.z * DEG);
  Vector3 a{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
  float cx = std::cos(e.x * DEG), sx = std::sin(e.x * DEG);
  Vector3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};
  float cy = std::cos(e.y * DEG), sy = std::sin(e.y * DEG);
  return {b.x * cy + b.z * sy, b.y, -b.x * sy + b.z * cy};
}

Vector3 Unrotate(Vector3 e, Vector3 v) {
  float cy = std::cos(-e.y * DEG), sy = std::sin(-e.y * DEG);
  Vector3 b{v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
  float cx = std::cos(-e.x * DEG), sx = std::sin(-e.x * DEG);
  Vector3 a{b.x, b.y * cx - b.z * sx, b.y * sx + b.z * cx};
  float cz = std::cos(-e.z * DEG), sz = std::sin(-e.z * DEG);
  return {a.x * cz - a.y * sz, a.x * sz + a.y * cz, a.z};
}

Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float Div(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

void Transform::SetParent(Transform* parent) {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = Rotate(local_euler, Mul(local_scale, local)) + local_position;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 r = Unrotate(local_euler, p - local_position);
  return {Div(r.x, local_scale.x), Div(r.y, local_scale.y), Div(r.z, local_scale.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(local_position) : local_position;
}

void Transform::SetPosition(Vector3 world) {
  local_position = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossy_scale() const {
  return parent_ ? Mul(parent_->lossy_scale(), local_scale) : local_scale;
}

float Transform::world_rotation_z() const {
  return local_euler.z + (parent_ ? parent_->world_rotation_z() : 0);
}

}  // namespace engine
