#include "game/creatures/cloud.h"

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_manager.h"

namespace game {

namespace {
constexpr float HALF_SPAN = 5;
}  // namespace

void Cloud::OnSceneStart() {
  engine::Vector3 m = am->transform().position();
  default_pos = transform().position();
  left_pos = {m.x - HALF_SPAN, default_pos.y, default_pos.z};
  right_pos = {m.x + HALF_SPAN, default_pos.y, default_pos.z};
  move = 1;
}

void Cloud::OnFrame() {
  engine::Transform& t = transform();
  t.SetPosition(engine::Vector3::MoveTowards(t.position(), left_pos, move * engine::Time::frame_time * 0.5f));
  if (Pucco::SamePoint(t.position(), left_pos)) t.SetPosition(right_pos);
}

}  // namespace game
