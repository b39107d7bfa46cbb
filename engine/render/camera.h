#pragma once
// Orthographic camera looking along +z (larger z is farther). Screen points are
// pixels from the bottom-left; the z of a screen point is its distance from the camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographic_size = 5;  // half the view height in world units
  // Width ÷ height of the narrowest view: a narrower (taller) screen keeps this view's width and
  // shows more height instead, so the sides stay in sight. 0 keeps the height on every screen.
  float min_aspect = 0;
  Color background{0.55f, 0.8f, 0.95f, 1};

  Vector3 ScreenToWorld(Vector3 screen) const;
  Vector3 WorldToScreen(Vector3 world) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  float units_per_pixel() const;
  // Half the height the screen shows, in world units: `orthographic_size`, widened by `min_aspect`.
  float view_half_height() const;

 protected:
  void Attach(Scene& s) override;
  void Detach(Scene& s) override;
};

}  // namespace engine
