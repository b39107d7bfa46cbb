#pragma once
// Step 7 of the frame: every visible sprite, far to near, through the main camera.
#include <vector>

namespace engine {

class Scene;
class Renderer;
class SpriteRenderer;

class SceneDrawer {
 public:
  SceneDrawer() { order_.reserve(256); }
  void Draw(Scene& scene, Renderer& renderer);

 private:
  std::vector<SpriteRenderer*> order_;
};

}  // namespace engine
