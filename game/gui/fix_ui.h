#pragma once
// Keeps scene objects (not GUI rectangles) fitted to the screen every frame: pins
// listed objects at fractions of the screen through `target`'s camera, and shrinks
// listed groups on screens narrower than their reference aspect. The entries come
// from the template that carries the component (the book screen).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/platform/web_mediator.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class FixUI : public engine::Component {
 public:
  struct FixScale {
    engine::Vector2 ReferenceResultion;  // reference width and height
    std::vector<engine::GameObject*> ObjList;
  };
  struct FixPos {
    float posx = 0;  // fraction of the screen width, from the left
    float posy = 0;  // fraction of the screen height, from the bottom
    engine::GameObject* obj = nullptr;
    float default_z = 0;  // the depth the object keeps
  };

  std::vector<FixScale> FixScaleList;
  engine::Camera* target = nullptr;  // set by the owner
  std::vector<FixPos> FixPosList;

  // Takes each pinned object's depth from the scene, then fits once.
  void Init();
  void SetFixPosList();
  void SetFixPos(const FixPos& fix_pos, const WebMediator::ScreenInfo& screen);
  void SetScale();
  void OnFrame() override;
};

}  // namespace game
