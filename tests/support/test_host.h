#pragma once
// A headless game process for tests: null renderer, simulated audio, fixed steps.
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"

namespace test {

struct TestHost {
  engine::NullRenderer renderer;
  engine::SimulatedMixer mixer;
  std::unique_ptr<engine::Host> host = std::make_unique<engine::Host>(renderer, mixer);
  engine::Scene& scene() { return host->scene(); }
  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) host->Frame(step);
  }
};

}  // namespace test
