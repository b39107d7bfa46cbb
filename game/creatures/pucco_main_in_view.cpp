// The player's pucco in view: a big form at the field's edge, or its lettering beside it, would
// cross the screen's side. Its pictures are drawn nudged inward by as much; the pucco itself, and
// everything the rules read of it, stays where it is.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_main.h"

namespace game {

namespace {

constexpr float PI = 3.14159265f;

struct Span {
  float low = 1e30f, high = -1e30f;
  void Take(float centre, float half) { low = std::min(low, centre - half), high = std::max(high, centre + half); }
  bool empty() const { return low > high; }
};

// How far a span must move to lie within [low, high]; a span wider than that is centred on it.
float Into(const Span& s, float low, float high) {
  if (s.empty()) return 0;
  if (s.high - s.low > high - low) return (low + high - s.low - s.high) / 2;
  if (s.low < low) return low - s.low;
  if (s.high > high) return high - s.high;
  return 0;
}

}  // namespace

void PuccoMain::OnLateFrame() { KeepInView(); }

void PuccoMain::KeepInView() {
  if (!sr || &sr->game_object() == &game_object()) return;
  engine::Transform& body = sr->transform();
  body.local_position = {};
  const engine::Camera* cam = game_object().scene().main_camera();
  const engine::Vector3 scale = transform().lossy_scale();
  if (!cam || scale.x == 0 || scale.y == 0 || engine::Screen::height <= 0) return;

  // The whole pictures as drawn now, turned as they are; the empty lettering shows nothing.
  Span x, y;
  for (const engine::SpriteRenderer* r : {sr, pucco_se, mark}) {
    if (!r || !r->IsActiveAndEnabled() || !r->sprite || r->sprite == Textures::pucco_se_none) continue;
    engine::Vector3 centre;
    engine::Vector2 size;
    if (!r->WorldBounds(centre, size)) continue;
    const float a = r->transform().world_rotation_z() * PI / 180, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    x.Take(centre.x, (size.x * c + size.y * s) / 2);
    y.Take(centre.y, (size.x * s + size.y * c) / 2);
  }
  // The design's view, which every screen shape shows whole.
  const engine::Vector3 eye = cam->transform().position();
  const float half_h = cam->orthographic_size;
  const float half_w = cam->min_aspect > 0 ? half_h * cam->min_aspect
                                           : half_h * static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  const float dx = Into(x, eye.x - half_w, eye.x + half_w), dy = Into(y, eye.y - half_h, eye.y + half_h);
  // In this object's own units: its scale turns and mirrors the offset.
  body.local_position = {dx / scale.x, dy / scale.y, 0};
}

}  // namespace game
