#pragma once
// The field's own decorations, over the scene and under the HUD: the ring where a
// tap landed, the points a meal sends to its gauge and the sparkles of a new form.
// They only show; no timing, state or tap area of the game depends on them.
//
// Scene: one object, created before the main controller so the HUD draws over it;
// the controller links it as `effects`.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/gui/effect_pictures.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Effects : public engine::Component {
 public:
  // A press on the field at this GUI point (screen pixels, origin top-left).
  void TapAt(engine::Vector2 at);
  // A meal at world point `meal` earned `points` for the energy gauge, or for the power gauge.
  void SendPoints(engine::Vector3 meal, int points, bool power);
  // The new form shown by `form` bursts into sparkles.
  void Reveal(const engine::SpriteRenderer& form);

  void OnGuiPass() override;

  TapRing ring;
  FlyingPoints points;
  SparkleBurst sparkles;

 private:
  // Where the main camera shows a world point, as a GUI point; false without a camera.
  bool OnScreen(engine::Vector3 world, engine::Vector2& at) const;
};

}  // namespace game
