#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"

namespace engine {

void Camera::Attach(Scene& s) { s.Registered<Camera>().push_back(this); }
void Camera::Detach(Scene& s) { std::erase(s.Registered<Camera>(), this); }

float Camera::view_half_height() const {
  if (Screen::width <= 0 || Screen::height <= 0) return orthographic_size;
  const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  return aspect < min_aspect ? orthographic_size * min_aspect / aspect : orthographic_size;
}

float Camera::units_per_pixel() const {
  return Screen::height > 0 ? 2 * view_half_height() / static_cast<float>(Screen::height) : 0;
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
  Vector3 c = transform().position();
  float u = units_per_pixel();
  return {c.x + (screen.x - Screen::width * 0.5f) * u, c.y + (screen.y - Screen::height * 0.5f) * u,
          c.z + screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
  Vector3 c = transform().position();
  float u = units_per_pixel();
  if (u == 0) return {};
  return {(world.x - c.x) / u + Screen::width * 0.5f, (world.y - c.y) / u + Screen::height * 0.5f,
          world.z - c.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return {ScreenToWorld({screen.x, screen.y, 0}), {0, 0, 1}};
}

}  // namespace engine
