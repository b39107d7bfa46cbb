// What the player's pucco wears besides its form: the mark that tells it from the
// food puccos at level 0 (it shares their pictures there), and the glow that keeps
// it lit while the field's light is down.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_main.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

// The glow spreads this much wider than the form's picture and lies just behind it.
constexpr float GLOW_SPREAD = 1.5f;
constexpr float GLOW_DEPTH = 0.05f;
constexpr float GLOW_DROP = 0.12f;  // of the frame's height
// The mark floats this far over the body's top, just nearer than the creature; the food
// puccos' frames leave about this much of their height empty above the body.
constexpr float MARK_LIFT = 0.1f;
constexpr float MARK_HEADROOM = 0.33f;
constexpr float MARK_DEPTH = 0.01f;

}  // namespace

void PuccoMain::ShowGlow(bool shown) {
  if (!glow) return;
  glow->sprite = Textures::pucco_glow;
  glow->enabled = shown;
  if (!shown || !glow->sprite || !glow->sprite->texture || !sr || !sr->sprite || !sr->sprite->texture) return;
  const engine::Texture& form = *sr->sprite->texture;
  const float k = GLOW_SPREAD * static_cast<float>(std::max(form.width, form.height)) /
                  static_cast<float>(glow->sprite->texture->width);
  engine::Transform& t = glow->transform();
  t.local_scale = {k, k, 1};
  // Centred on the body, which sits low in its frame, rather than on the frame.
  const engine::Sprite& f = *sr->sprite;
  t.local_position = {0, -GLOW_DROP * static_cast<float>(form.height) / f.pixels_per_unit, GLOW_DEPTH};
}

void PuccoMain::UpdateMark() {
  if (!mark) return;
  const bool shown = level == FIRST_LEVEL && Data::rare == 0 && sr && sr->enabled && sr->sprite && sr->sprite->texture;
  mark->sprite = Textures::pucco_mark;
  mark->enabled = shown;
  if (!shown) return;
  // Just above the body in the frame shown, in this object's own units, and nearer than it.
  const engine::Sprite& s = *sr->sprite;
  const float h = static_cast<float>(s.texture->height) / s.pixels_per_unit;
  mark->transform().local_position = {0, h * (1 - s.pivot_y - MARK_HEADROOM) + MARK_LIFT, -MARK_DEPTH};
}

}  // namespace game
