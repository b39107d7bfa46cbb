#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/flow/manager.h"
#include "game/scene/game_setup.h"

namespace game {

void BuildMainScene(engine::Scene& scene) {
  engine::DataNode values = engine::Resources::LoadData("scene/main");
  engine::DataNode cam = values["camera"];
  auto& camera_obj = scene.Create("Main Camera");
  camera_obj.transform().local_position = cam["position"].Vec3({0, 0, -10});
  camera_obj.AddComponent<engine::Camera>().orthographic_size = cam["orthographic_size"].Float(8);

  auto& manager_obj = scene.Create("Manager");
  manager_obj.AddComponent<Manager>();
  auto& click = manager_obj.AddComponent<engine::AudioSource>();
  click.SetClip(engine::Resources::LoadClip(values["manager"]["click"].String("sound/se_click")));
}

}  // namespace game
