#pragma once
// One game process: the scene and the frame loop over the chosen backends.
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/scene_drawer.h"

namespace engine {

class Renderer;
class Mixer;

class Host {
 public:
  // Starts a new game process: engine statics back to their initial values.
  Host(Renderer& renderer, Mixer& mixer);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  Scene& scene() { return *scene_; }
  // Renderer that makes pixels for screen captures when the frame renderer makes none.
  void SetCaptureRenderer(Renderer* r) { capture_renderer_ = r; }
  // Runs one frame of `real_seconds` of wall time; the backend fed the input first.
  void Frame(double real_seconds);

 private:
  void WriteCaptures(Renderer& used);
  Renderer& renderer_;
  Mixer& mixer_;
  Renderer* capture_renderer_ = nullptr;
  std::unique_ptr<Scene> scene_;
  SceneDrawer drawer_;
};

// Engine statics back to their initial values (what a fresh OS process would see).
void ResetEngineStatics();

}  // namespace engine
