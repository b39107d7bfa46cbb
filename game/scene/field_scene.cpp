// The camera, the field background and the clouds.
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/creatures/cloud.h"
#include "game/scene/scene_parts.h"
#include "game/scene/scene_values.h"

namespace game::scene {

namespace {

// The background is stretched over the field's own size in world units, whatever size the
// picture has: the player's art may bring one drawn for the screen rather than for the field.
void FitToField(engine::GameObject& obj, const engine::SpriteRenderer& sr, const engine::DataNode& back) {
  if (!back.Has("size") || !sr.sprite || !sr.sprite->texture) return;
  const engine::Vector3 size = ReadVec3(back["size"], "back.size", {});
  const engine::Texture& t = *sr.sprite->texture;
  if (size.x <= 0 || size.y <= 0) {
    ReportBadValue("back.size", "needs a positive width and height");
    return;
  }
  if (t.width <= 0 || t.height <= 0) return;
  const float ppu = sr.sprite->pixels_per_unit;
  obj.transform().local_scale = {size.x * ppu / static_cast<float>(t.width), size.y * ppu / static_cast<float>(t.height), 1};
}

}  // namespace

void BuildField(engine::Scene& scene, const engine::DataNode& values, Links& links) {
  engine::DataNode cam = values["camera"];
  auto& camera_obj = scene.Create("Main Camera");
  PlaceObject(camera_obj, cam, "camera");
  auto& camera = camera_obj.AddComponent<engine::Camera>();
  camera.orthographic_size = cam["orthographic_size"].Float(camera.orthographic_size);
  camera.min_aspect = cam["min_aspect"].Float(camera.min_aspect);
  if (cam.Has("background")) camera.background = cam["background"].Col(camera.background);

  engine::DataNode back = values["back"];
  auto& back_obj = scene.Create("back");
  PlaceObject(back_obj, back, "back");
  links.back = &AddSprite(back_obj, back, "back");
  links.back->cover_view = true;
  FitToField(back_obj, *links.back, back);
}

void BuildClouds(engine::Scene& scene, const engine::DataNode& values, const Links& links) {
  engine::DataNode clouds = values["clouds"];
  for (size_t i = 0; i < clouds.size(); ++i) {
    const std::string name = "cloud_" + std::to_string(i + 1);
    auto& obj = scene.Create(name);
    PlaceObject(obj, clouds[i], "clouds." + std::to_string(i));
    AddSprite(obj, clouds[i], "clouds." + std::to_string(i));
    obj.AddComponent<Cloud>().am = links.pucco_manager;
  }
}

}  // namespace game::scene
