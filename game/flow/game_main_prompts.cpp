// The main screen's prompts (review, cross-promotion, rewarded video) and the
// field's light-up after the rival fight is accepted.
#include <array>

#include "engine/render/sprite_renderer.h"
#include "game/flow/game_main.h"
#include "game/state/data.h"

namespace game {

bool GameMain::CheckReview() const {
  if (Data::review_no == Data::YES) return false;
  return Data::game_turn > 0 || Data::level >= 2;
}

engine::Sequence GameMain::LightUp() {
  co_await engine::WaitSeconds(1);
  constexpr std::array<float, 3> GREYS = {0.4f, 0.6f, 0.8f};
  for (float g : GREYS) {
    back->color = {g, g, g, 1};
    co_await engine::WaitSeconds(0.1f);
  }
  back->color = {1, 1, 1, 1};
}

}  // namespace game
