#pragma once
// What every new game process does before its scene runs.
namespace engine {
class Scene;
}

namespace game {

// Process-wide records back to their initial values.
void ResetStatics();
// Object templates of the resource store.
void RegisterTemplates();
// Lays out the one scene of the game; creation hooks run when the caller ends the build.
void BuildMainScene(engine::Scene& scene);

}  // namespace game
