#include "game/flow/effects.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/gui/gui_resources.h"

namespace game {

namespace {

// The sparkles fly a little past the new form's outline, but stay on a phone's screen.
constexpr float REVEAL_REACH = 0.65f;
constexpr float REVEAL_MAX = 0.4f;  // of the screen's width
// A form's frame leaves room above its body: the body's middle lies this far (of the frame's
// height) below the frame's.
constexpr float BODY_DROP = 0.12f;

engine::Vector2 Middle(const engine::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

}  // namespace

void Effects::TapAt(engine::Vector2 at) { ring.Start(at); }

void Effects::SendPoints(engine::Vector3 meal, int points_earned, bool power) {
  using G = GuiResources;
  engine::Vector2 from;
  if (!OnScreen(meal, from)) return;
  if (power) {
    if (G::power_gauge) points.Start(from, Middle(G::power_gauge->rect), points_earned);
  } else if (G::energy_num) {
    points.Start(from, Middle(G::energy_num->Bounds()), points_earned);
  }
}

void Effects::Reveal(const engine::SpriteRenderer& form) {
  engine::Vector3 centre;
  engine::Vector2 size;
  engine::Vector2 at;
  engine::Camera* camera = game_object().scene().main_camera();
  if (!camera || !form.WorldBounds(centre, size)) return;
  centre.y -= size.y * BODY_DROP;
  if (!OnScreen(centre, at)) return;
  const float pixels = std::max(size.x, size.y) / camera->units_per_pixel();
  sparkles.Start(at, std::min(pixels * REVEAL_REACH, GuiResources::scr_w * REVEAL_MAX));
}

void Effects::OnGuiPass() {
  const float dt = engine::Time::frame_time;
  ring.Draw(dt);
  points.Draw(dt);
  sparkles.Draw(dt);
}

bool Effects::OnScreen(engine::Vector3 world, engine::Vector2& at) const {
  engine::Camera* camera = game_object().scene().main_camera();
  if (!camera) return false;
  const engine::Vector3 s = camera->WorldToScreen(world);
  at = {s.x, static_cast<float>(engine::Screen::height) - s.y};
  return true;
}

}  // namespace game
