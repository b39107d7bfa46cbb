#include "app/automation/object_point.h"

#include "engine/core/fail.h"
#include "engine/core/quoted.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace app {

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
    where = {p.x, p.y, where.z};
  }
  engine::Vector3 s = cam->WorldToScreen(where);
  point = {s.x, static_cast<float>(engine::Screen::height) - s.y};
  return true;
}

}  // namespace app
