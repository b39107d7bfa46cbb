#include "game/state/data.h"

#include "engine/store/preference_store.h"
#include "game/assets/textures.h"

namespace game {

using engine::Prefs;

void Data::SetInt(const std::string& key, int value) { Prefs::SetInt(key, value); }

void Data::SetString(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }

bool Data::ChangeVolume() {
  volume_off = volume_off == YES ? NO : YES;
  Prefs::SetInt(keys::VOLUME_OFF, volume_off);
  Prefs::Save();
  Textures::ChangeVolume(volume_off == NO ? 1 : 0);
  return volume_off == YES;
}

void Data::RefuseReview() {
  review_no = YES;
  Prefs::SetInt(keys::REVIEW_NO, YES);
  Prefs::Save();
}

void Data::GameRetry() {
  // The turn write rides on the save below.
  if (game_turn < GAME_TURN_MAX) {
    game_turn += 1;
    Prefs::SetInt(keys::GAME_TURN, game_turn);
  }
  for (std::string_view key : INIT_DATA_STR) Prefs::DeleteKey(std::string(key));
  Prefs::Save();

  power = 0;
  enemy_hp = ENEMY_HP_MAX;
  enemy_enable = NO;
  level = 0;
  exp = 0;
  pucco_type = 0;
  rare = NO;
  rare_level = 0;
  ending_now = NO;
}

void Data::Reset() {
  level = exp = total_exp = total_pucco_count = 0;
  pucco_type = power = enemy_enable = enemy_hp = game_turn = 0;
  rare = rare_level = ending_now = volume_off = review_no = 0;
  rare_enabled = {};
  level_enabled = {};
  ending_enabled = {};
  prefix.clear();
  prev_level = prev_rare = prev_rare_level = 0;
  EXP_MAX = 0;
  PUCCO_EXP = BASE_PUCCO_EXP;
  POWER_EXP = BASE_POWER_EXP;
  ENEMY_DAMAGE = BASE_ENEMY_DAMAGE;
  LINK_ANDROID_JP.clear();
  LINK_ANDROID_EN.clear();
  LINK_ANDROID_ES.clear();
  LINK_ANDROID_PT.clear();
  initialized = false;
}

}  // namespace game
