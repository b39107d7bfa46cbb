#include "game/creatures/pucco_another.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_manager.h"

namespace game {

namespace {
constexpr float WALK_SPEED = 5;
constexpr float ARRIVED = 0.5f;
}  // namespace

void PuccoAnother::OnSceneStart() { sr = game_object().GetComponent<engine::SpriteRenderer>(); }

void PuccoAnother::Escape() {
  engine::Transform& t = transform();
  // Walk away from the centre; the sprite faces left as drawn.
  if (am->transform().position().x > t.position().x) {
    target = target_r;
    t.local_scale.x = -t.local_scale.x;
  } else {
    target = target_l;
  }
  if (sr) sr->enabled = true;
  running = true;
}

void PuccoAnother::OnFrame() {
  if (!running || !target) return;
  if (sr) sr->sprite = GetWalkTexture();
  engine::Vector3 exit = target->position();
  engine::Transform& t = transform();
  t.SetPosition(engine::Vector3::MoveTowards(t.position(), exit, engine::Time::frame_time * WALK_SPEED * 0.5f));
  if (engine::Vector3::Distance(t.position(), exit) >= ARRIVED) return;
  if (sr) sr->enabled = false;
  running = false;
  Textures::UnLoadAnother();
}

std::shared_ptr<engine::Sprite> PuccoAnother::GetWalkTexture() {
  ++walk_count;
  // A remainder of reals, not the integer alternation of the other creatures:
  // the first frame shows on one request in ten.
  float r = std::fmod(static_cast<float>(walk_count) / 5.0f, 2.0f);
  return r == 0 ? Textures::pucco_escape_walk_1 : Textures::pucco_escape_walk_2;
}

}  // namespace game
