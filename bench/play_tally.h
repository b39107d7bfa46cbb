#pragma once
// What autoplay did, read off the game after each frame: meals, level-ups and the food
// puccos that came back from their recharge.
#include <array>
#include <cstdint>

#include "engine/core/scene.h"
#include "game/creatures/pucco_manager.h"
#include "game/state/data.h"

namespace bench {

class PlayTally {
 public:
  void After(engine::Scene& scene) {
    using FOOD_STATE = game::PuccoManager::FOOD_STATE;
    if (count_ >= 0 && game::Data::total_pucco_count > count_) meals += game::Data::total_pucco_count - count_;
    if (level_ >= 0 && game::Data::level > level_) level_ups += game::Data::level - level_;
    count_ = game::Data::total_pucco_count;
    level_ = game::Data::level;
    for (const auto& obj : scene.objects())
      if (auto* herd = obj->GetComponent<game::PuccoManager>()) {
        for (size_t i = 0; i < last_.size(); ++i) {
          food_returns += last_[i] == FOOD_STATE::CHARGE && herd->food_state[i] == FOOD_STATE::ENABLE;
          last_[i] = herd->food_state[i];
        }
        break;
      }
  }
  int64_t meals = 0, level_ups = 0, food_returns = 0;

 private:
  int count_ = -1, level_ = -1;
  std::array<game::PuccoManager::FOOD_STATE, game::PuccoManager::FOOD_MAX> last_{};
};

}  // namespace bench
