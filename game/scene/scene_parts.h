#pragma once
// The pieces of the main scene, each built from its own member of the data file,
// and the links the pieces hand each other.
#include "engine/resources/data_node.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {
class GameMain;
class PuccoManager;
}  // namespace game

namespace game::scene {

struct Links {
  engine::SpriteRenderer* back = nullptr;
  PuccoManager* pucco_manager = nullptr;
  GameMain* game_main = nullptr;
};

// Camera and background.
void BuildField(engine::Scene& scene, const engine::DataNode& values, Links& links);
// Manager, GameMain with the music object, and Ending.
void BuildFlow(engine::Scene& scene, const engine::DataNode& values, Links& links);
// The herd manager with its markers and food puccos, the player's pucco, the rival and the wanderer.
void BuildHerd(engine::Scene& scene, const engine::DataNode& values, Links& links);
// Clouds drift around the herd manager, so they come after it.
void BuildClouds(engine::Scene& scene, const engine::DataNode& values, const Links& links);

}  // namespace game::scene
