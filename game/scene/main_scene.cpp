#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "game/creatures/pucco_manager.h"
#include "game/ending/ending.h"
#include "game/flow/game_main.h"
#include "game/scene/game_setup.h"
#include "game/scene/scene_parts.h"

namespace game {

void BuildMainScene(engine::Scene& scene) {
  engine::DataNode values = engine::Resources::LoadData("scene/main");
  scene::Links links;
  scene::BuildField(scene, values, links);
  // The shell comes first so its creation hook brings up the game state before anything reads it.
  scene::BuildFlow(scene, values, links);
  scene::BuildHerd(scene, values, links);
  scene::BuildClouds(scene, values, links);
  links.game_main->pucco_manager = links.pucco_manager;
  links.game_main->back = links.back;
  links.game_main->ending->am = links.pucco_manager;
  links.pucco_manager->game_main = links.game_main;
}

}  // namespace game
