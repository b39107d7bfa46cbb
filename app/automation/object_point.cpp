#include "app/automation/object_point.h"

#include "engine/core/fail.h"
#include "engine/core/quoted.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace app {
namespace {

// A walker in front of the object would take the tap: the point of its collider nearest its middle
// that no collider in front covers, with a margin for the next frame's steps. The middle when no
// point is clear, or when taps do not pick the object.
constexpr float CLEAR_MARGIN = 0.2f;  // units
constexpr float CLEAR_REACH = 0.6f;
constexpr float CLEAR_STEP = 0.1f;

engine::Vector3 ClearPoint(engine::Scene& scene, const engine::Collider2D& c, engine::Vector3 middle) {
  const auto clear = [&](float x, float y) {
    for (float dx : {-CLEAR_MARGIN, 0.0f, CLEAR_MARGIN})
      for (float dy : {-CLEAR_MARGIN, 0.0f, CLEAR_MARGIN})
        if (engine::Physics::OverlapPoint(scene, {x + dx, y + dy}, engine::Physics::DEFAULT_LAYERS) != &c) return false;
    return true;
  };
  for (float r = 0; r <= CLEAR_REACH + 1e-4f; r += CLEAR_STEP)
    for (float dx : {0.0f, -r, r})
      for (float dy : {0.0f, -r, r})
        if (clear(middle.x + dx, middle.y + dy)) return {middle.x + dx, middle.y + dy, middle.z};
  return middle;
}

}  // namespace

bool ObjectScreenPoint(engine::Scene& scene, const std::string& name, size_t index, engine::Vector2& point,
                       std::string& error) {
  auto all = scene.FindAll(name);
  if (index >= all.size())
    return engine::Fail(error, "no object " + engine::Quoted(name) + " with index " + std::to_string(index));
  engine::Camera* cam = scene.main_camera();
  if (!cam) return engine::Fail(error, "the scene has no camera");
  engine::GameObject* obj = all[index];
  engine::Vector3 where = obj->transform().position();
  engine::Vector2 size;
  if (auto* r = obj->GetComponent<engine::SpriteRenderer>()) r->WorldBounds(where, size);
  if (auto* c = obj->GetComponent<engine::Collider2D>()) {
    engine::Vector3 p = obj->transform().TransformPoint({c->offset.x, c->offset.y, 0});
    where = ClearPoint(scene, *c, {p.x, p.y, where.z});
  }
  engine::Vector3 s = cam->WorldToScreen(where);
  point = {s.x, static_cast<float>(engine::Screen::height) - s.y};
  return true;
}

}  // namespace app
