#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/state/data.h"

namespace game {
namespace {

using engine::Log;
using engine::Prefs;

// Resource suffix by system language; every other language gets "_en".
constexpr std::pair<std::string_view, std::string_view> PREFIX_BY_LANGUAGE[] = {
    {"ja", ""}, {"es", "_es"}, {"pt", "_es"}};

std::string PrefixFor(const std::string& language) {
  for (auto [lang, suffix] : PREFIX_BY_LANGUAGE)
    if (language == lang) return std::string(suffix);
  return "_en";
}

// Another tool may have written anything; a value outside its range would index
// the tables out of bounds, so it is brought back in memory and left in the store.
int LoadInt(const std::string& key, int min, int max) {
  int stored = Prefs::GetInt(key);
  int value = std::clamp(stored, min, max);
  if (value != stored)
    Log::Write("Data: " + key + " " + std::to_string(stored) + " out of range, using " + std::to_string(value));
  return value;
}

int LoadFlag(const std::string& key) { return LoadInt(key, Data::NO, Data::YES); }
int LoadCount(const std::string& key) { return LoadInt(key, 0, INT_MAX); }

}  // namespace

void Data::Init() {
  if (initialized) {
    Log::Write("Data: Init already ran in this process; ignored");
    return;
  }
  initialized = true;

  prefix = PrefixFor(engine::Device::language);
  LoadStoreLinks();
  EXP_MAX = std::accumulate(LEVEL_EXP.begin(), LEVEL_EXP.end(), EXP_MAX);

  for (int t = 0; t < PUCCO_TYPE_MAX; ++t)
    for (int l = 0; l < LEVEL_MAX; ++l) level_enabled[t][l] = LoadFlag(keys::LevelEnabled(t, l));
  for (int e = 0; e < ENDING_MAX; ++e) ending_enabled[e] = LoadFlag(keys::EndingEnabled(e));

  level = LoadInt(keys::PUCCO_LEVEL, 0, LEVEL_MAX - 1);
  exp = LoadCount(keys::PUCCO_EXP);
  total_exp = LoadInt(keys::PUCCO_TOTAL_EXP, 0, EXP_MAX);
  total_pucco_count = LoadInt(keys::TOTAL_PUCCO_COUNT, 0, TOTAL_PUCCO_MAX);
  power = LoadInt(keys::POWER, 0, POWER_MAX);
  enemy_hp = LoadInt(keys::ENEMY_HP, 0, ENEMY_HP_MAX);
  enemy_enable = LoadFlag(keys::ENEMY_ENABLE);

  // A fresh game, or one after a retry, meets the rival at full health.
  // Saved with the next save.
  if (enemy_enable == NO && enemy_hp == 0) {
    Log::Write("ENEMY Init");
    enemy_hp = ENEMY_HP_MAX;
    Prefs::SetInt(keys::ENEMY_HP, ENEMY_HP_MAX);
  }

  ending_now = LoadFlag(keys::ENDING_NOW);
  game_turn = LoadInt(keys::GAME_TURN, 0, GAME_TURN_MAX);
  pucco_type = LoadInt(keys::PUCCO_TYPE, 0, PUCCO_TYPE_MAX - 1);
  rare = LoadFlag(keys::RARE);
  rare_level = LoadInt(keys::RARE_LEEVL, 0, RARE_MAX - 1);
  for (int r = 0; r < RARE_MAX; ++r) rare_enabled[r] = LoadFlag(keys::RareEnabled(r));

  volume_off = LoadFlag(keys::VOLUME_OFF);
  Textures::ChangeVolume(volume_off == NO ? 1 : 0);
  review_no = LoadFlag(keys::REVIEW_NO);

  // The first form of each line counts as reached without being stored.
  level_enabled[0][0] = YES;
  level_enabled[1][0] = YES;

  prev_level = level;
  prev_rare = rare;
  prev_rare_level = rare_level;

  // Later replays earn faster.
  if (game_turn >= 2) {
    PUCCO_EXP *= 2;
    if (game_turn >= 4) {
      POWER_EXP *= 2;
      ENEMY_DAMAGE *= 2;
    }
  }
}

}  // namespace game
