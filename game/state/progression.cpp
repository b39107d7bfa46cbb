#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/preference_store.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {
namespace {

using engine::Log;
using engine::Prefs;
using engine::Random;

// First and second rare form of each creature line; form f belongs to line f % 2.
constexpr int FIRST_RARE[Data::PUCCO_TYPE_MAX] = {0, 1};
constexpr int SECOND_RARE[Data::PUCCO_TYPE_MAX] = {2, 3};

// Sums in 64 bits so that a value another tool stored near INT_MAX cannot overflow.
int AddCapped(int a, int b, int cap) {
  return static_cast<int>(std::min<int64_t>(cap, static_cast<int64_t>(a) + b));
}

void SetRare(int value) {
  Data::rare = value;
  Prefs::SetInt(keys::RARE, value);
}

}  // namespace

bool Data::UpdateExp(int m) {
  prev_level = level;
  prev_rare = rare;
  prev_rare_level = rare_level;
  if (level >= FINAL_LEVEL) return false;

  bool level_up = false;
  exp = AddCapped(exp, m, INT_MAX);
  const int need = LEVEL_EXP[level + 1];
  if (exp >= need) {
    exp -= need;
    SelectRarePucco();  // judges the level from before the rise
    level += 1;
    LevelEnable();
    Prefs::SetInt(keys::PUCCO_LEVEL, level);
    level_up = true;
  }
  Prefs::SetInt(keys::PUCCO_EXP, exp);
  total_exp = AddCapped(total_exp, exp, EXP_MAX);
  Prefs::SetInt(keys::PUCCO_TOTAL_EXP, total_exp);
  Prefs::Save();
  return level_up;
}

int Data::GetNextExp() { return level < FINAL_LEVEL ? LEVEL_EXP[level + 1] : LEVEL_EXP[level]; }

bool Data::CheckGaugeMax(int m) { return static_cast<int64_t>(exp) + m >= LEVEL_EXP[level + 1]; }

void Data::LevelEnable() {
  if (level < 0 || level >= LEVEL_MAX) return;
  level_enabled[pucco_type][level] = YES;
  Prefs::SetInt(keys::LevelEnabled(pucco_type, level), YES);
  Prefs::Save();
}

void Data::UpdatePuccoCount() {
  if (total_pucco_count >= TOTAL_PUCCO_MAX) return;
  total_pucco_count += 1;
  Prefs::SetInt(keys::TOTAL_PUCCO_COUNT, total_pucco_count);
  Prefs::Save();
}

void Data::ChangePucco(int _type) {
  // The line indexes every per-form table, so an unknown one must never be kept.
  if (!IsLine(_type)) {
    Log::Write("Data: ChangePucco " + std::to_string(_type) + " is not a creature line; ignored");
    return;
  }
  pucco_type = _type;
  Prefs::SetInt(keys::PUCCO_TYPE, pucco_type);
  Prefs::Save();
}

bool Data::SelectRarePucco() {
  if (!AllEndingsReached()) return false;

  // A rare form lasts until the next level-up.
  if (rare == YES) {
    SetRare(NO);
    Prefs::Save();
    return false;
  }

  int form = FIRST_RARE[pucco_type];
  if (rare_enabled[SECOND_RARE[pucco_type]] == YES && Random::Range(0, 2) == 1) form = SECOND_RARE[pucco_type];
  Log::Write("FIRST=" + std::to_string(form));

  // Prefer a form of this line that has not been found yet.
  for (int i = 0; i < 4; ++i) {
    int a = Random::Range(0, RARE_MAX);
    if (rare_enabled[a] == NO && a % PUCCO_TYPE_MAX == pucco_type) {
      form = a;
      break;
    }
  }

  const int r = Random::Range(0, rare_enabled[form] == NO ? 2 : 5);
  if (r == 1 && level >= 1 && level <= 5) {
    Log::Write("RARE EVOLUTION!!");
    rare_enabled[form] = YES;
    rare_level = form;
    Prefs::SetInt(keys::RareEnabled(form), YES);
    SetRare(YES);
    Prefs::SetInt(keys::RARE_LEEVL, form);
    Prefs::Save();
    return true;
  }
  SetRare(NO);
  Prefs::Save();
  return false;
}

bool Data::PowerUp() {
  bool rival_on = false;
  power += POWER_EXP;
  if (power >= POWER_MAX) {
    power = POWER_MAX;
    if (enemy_enable == NO) {
      enemy_enable = YES;
      Prefs::SetInt(keys::ENEMY_ENABLE, YES);
      Log::Write("ENEMY ENABLE");
      rival_on = true;
    }
  }
  Prefs::SetInt(keys::POWER, power);
  Log::Write("POWER = " + std::to_string(power));
  Prefs::Save();
  return rival_on;
}

void Data::EnemyEnable() {
  enemy_enable = YES;
  power = 0;
  enemy_hp = ENEMY_HP_MAX;
  Prefs::SetInt(keys::ENEMY_ENABLE, YES);
  Log::Write("ENEMY ENABLE");
  Prefs::SetInt(keys::POWER, 0);
  Prefs::SetInt(keys::ENEMY_HP, ENEMY_HP_MAX);
  Prefs::Save();
}

void Data::EnemyDisable() {
  enemy_enable = NO;
  Prefs::SetInt(keys::ENEMY_ENABLE, NO);
  exp = LEVEL_EXP[level];  // fills the gauge for the last level-up
  Prefs::SetInt(keys::PUCCO_EXP, exp);
  Prefs::Save();
  Log::Write("ENEMY DISABLE");
}

bool Data::EnemyDamage() {
  power = 0;
  Prefs::SetInt(keys::POWER, 0);
  Log::Write("POWER = 0");
  bool beaten = false;
  enemy_hp -= ENEMY_DAMAGE;
  if (enemy_hp <= 0) {
    enemy_hp = 0;
    beaten = true;
  }
  Prefs::SetInt(keys::ENEMY_HP, enemy_hp);
  Prefs::Save();
  Log::Write("ENEMY_HP = " + std::to_string(enemy_hp));
  return beaten;
}

void Data::EndingEnable(int ending) {
  if (ending < 0 || ending >= ENDING_MAX) {
    Log::Write("Data: EndingEnable " + std::to_string(ending) + " is not an ending; ignored");
    return;
  }
  ending_enabled[ending] = YES;
  Prefs::SetInt(keys::EndingEnabled(ending), YES);
  Prefs::Save();
}

void Data::EndingNow() {
  ending_now = YES;
  Prefs::SetInt(keys::ENDING_NOW, YES);
  Prefs::Save();
}

}  // namespace game
