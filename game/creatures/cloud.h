#pragma once
// A cloud drifting right to left over the field, re-entering at the right end.
//
// Scene: link `am`; the cloud's start position and picture are scene values.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class PuccoManager;

class Cloud : public engine::Component {
 public:
  PuccoManager* am = nullptr;
  engine::Vector3 default_pos{};
  engine::Vector3 left_pos{};   // 5 left of the herd manager
  engine::Vector3 right_pos{};  // 5 right of the herd manager
  float move = 1;

  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace game
