#include "game/creatures/pucco_manager.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/quoted.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"
#include "game/state/data_keys.h"
#include "game/state/story.h"

namespace game {

namespace {

constexpr int FIRST_CHARGE = 1;
constexpr int64_t RESTORED_TIME = 1;
constexpr std::array<std::string_view, 4> FOOD_STATE_NAMES = {"NONE", "CHARGE", "ENABLE", "DOWN"};
// The longest recharge the game gives: a meal's time and the largest random extra.
constexpr int64_t LONGEST_CHARGE = int64_t{PuccoManager::CHARGE_MAX} + PuccoManager::CHARGE_SUB;

// A stored timer is written by the game as decimal text, at least `lowest` (a start before
// year 1 is negative, a length never); anything else is reported and left out, so the slot
// keeps its value.
bool ParseTicks(const std::string& key, int64_t lowest, int64_t& out) {
  std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lowest) {
    Utils::Log("FOOD TIMER: ignoring unreadable " + key + " = " + engine::Quoted(text));
    return false;
  }
  out = v;
  return true;
}

// Over once `limit` ticks have passed since `start`, and at once for a restored slot, whatever
// the clock reads. The difference is taken unsigned, where it is exact for any two tick counts,
// so clocks far apart cannot wrap it.
bool RechargeOver(int64_t now, int64_t start, int64_t limit) {
  return start == RESTORED_TIME ||
         (start <= now && static_cast<uint64_t>(now) - static_cast<uint64_t>(start) >= static_cast<uint64_t>(limit));
}

// Each slot's timer keys, made once: storing a timer after a meal allocates nothing.
struct TimerKeys {
  std::string time, limit;
};
const std::array<TimerKeys, PuccoManager::FOOD_MAX>& SlotKeys() {
  static const auto made = [] {
    std::array<TimerKeys, PuccoManager::FOOD_MAX> k;
    for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) k[static_cast<size_t>(i)] = {keys::FoodChargeTime(i), keys::FoodChargeLimit(i)};
    return k;
  }();
  return made;
}

// Decimal text of a tick count, written into `buffer`.
std::string_view Decimal(int64_t ticks, std::array<char, 24>& buffer) {
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ticks);
  return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

bool OnField(const Pucco* p) { return p && p->game_object().layer != Pucco::HIDDEN_LAYER; }
bool Active(const Pucco* p) { return p && p->game_object().ActiveInHierarchy(); }

}  // namespace

std::string_view PuccoManager::FoodStateName(FOOD_STATE s) {
  auto i = static_cast<std::size_t>(s);
  return i < FOOD_STATE_NAMES.size() ? FOOD_STATE_NAMES[i] : "?";
}

void PuccoManager::Run() {
  running = true;
  Textures::StartPucco(Data::level);
  pucco->Run();
  pucco->Enable(true);
  bool mended = false;
  for (int i = 0; i < FOOD_MAX; ++i) {
    ParseTicks(keys::FoodChargeTime(i), INT64_MIN, food_time[i]);
    if (food_time[i] != 0) food_state[i] = FOOD_STATE::CHARGE;
    else Charge(i, FIRST_CHARGE);
    if (foods[i]) {
      foods[i]->food_id = i;
      foods[i]->Stop();
    }
    ParseTicks(keys::FoodChargeLimit(i), 0, food_limit[i]);
    if (food_limit[i] > LONGEST_CHARGE) {
      Utils::Log("FOOD TIMER: " + keys::FoodChargeLimit(i) + " = " + std::to_string(food_limit[i]) +
                 " is longer than any recharge; cut to " + std::to_string(LONGEST_CHARGE));
      food_limit[i] = LONGEST_CHARGE;
      StoreTimer(i);
      mended = true;
    }
  }
  if (mended) engine::Prefs::Save();
  // Harmless once the fight is over: the rival runs only while it is on.
  if (Data::level == FINAL_LEVEL && enemy) enemy->Run();
}

void PuccoManager::OnFrame() {
  if (!running) return;
  if (!ChkVideoReward() && game_main) {
    game_main->reward_icon_enabled = false;
    game_main->reward_prompt_enabled = false;
  }
  int64_t now = engine::Device::LocalTicks();
  // The first frame after a start also catches a clock that went back while the game was closed.
  if (RestartFutureCharges(now)) engine::Prefs::Save();
  for (int i = 0; i < FOOD_MAX; ++i) {
    Pucco* food = foods[i];
    if (!Active(food)) continue;
    if (food_state[i] == FOOD_STATE::CHARGE) {
      if (!RechargeOver(now, food_time[i], food_limit[i])) continue;
      food_state[i] = FOOD_STATE::ENABLE;
      down_count[i] = 0;
      food->Run();
      return;  // one returns per frame, the lowest slot first
    }
    if (food_state[i] == FOOD_STATE::DOWN && ++down_count[i] >= RESTORE_MAX && food->state != Pucco::STATE::MIX) {
      food->Stop();
      food_state[i] = FOOD_STATE::ENABLE;
      down_count[i] = 0;
      food->Run();
    }
  }
}

bool PuccoManager::ValidSlot(int index) const {
  if (index >= 0 && index < FOOD_MAX) return true;
  Utils::Log("FOOD SLOT: no slot " + std::to_string(index));
  return false;
}

void PuccoManager::Charge(int index, int charge_max) {
  if (!ValidSlot(index)) return;
  food_state[index] = FOOD_STATE::CHARGE;
  food_time[index] = engine::Device::LocalTicks();
  food_limit[index] = static_cast<int64_t>(charge_max) + engine::Random::Range(0, CHARGE_SUB);
  StoreTimer(index);
  engine::Prefs::Save();
  if (foods[index]) foods[index]->Stop();
}

void PuccoManager::StoreTimer(int index) {
  const TimerKeys& k = SlotKeys()[static_cast<size_t>(index)];
  std::array<char, 24> buffer;
  engine::Prefs::SetString(k.time, Decimal(food_time[index], buffer));
  engine::Prefs::SetString(k.limit, Decimal(food_limit[index], buffer));
}

bool PuccoManager::RestartFutureCharges(int64_t now) {
  bool any = false;
  for (int i = 0; i < FOOD_MAX; ++i) {
    if (food_state[i] != FOOD_STATE::CHARGE || food_time[i] <= now || food_time[i] == RESTORED_TIME) continue;
    food_time[i] = now;
    StoreTimer(i);
    any = true;
  }
  return any;
}

void PuccoManager::Down(int index) {
  if (!ValidSlot(index)) return;
  food_state[index] = FOOD_STATE::DOWN;
  down_count[index] = 0;
}

bool PuccoManager::TouchFoodPucco(engine::GameObject* food) {
  for (int i = 0; i < FOOD_MAX; ++i) {
    if (!foods[i] || &foods[i]->game_object() != food) continue;
    bool r = false;
    if (food_state[i] == FOOD_STATE::ENABLE) r = pucco->Attack(foods[i]);
    else if (food_state[i] == FOOD_STATE::DOWN && !(game_main && game_main->no_mix)) r = pucco->Mix(foods[i]);
    if (r) return true;
    break;
  }
  TouchEnemy(food);
  return false;
}

void PuccoManager::TouchEnemy(engine::GameObject* food) {
  if (!enemy || food != &enemy->game_object()) return;
  if (Data::power == Data::POWER_MAX && Data::enemy_hp > 0 && !enemy->appear) pucco->Attack(enemy);
}

bool PuccoManager::UpdateExp(bool force) {
  int m = Data::PUCCO_EXP;
  Data::UpdatePuccoCount();
  if (Data::CheckGaugeMax(m)) {
    if (force || pucco->level != FIRST_LEVEL) {
      MoveEnergyGauge(Data::LEVEL_EXP[Data::level + 1]);
      bool r = Data::UpdateExp(m);
      StartSequence(pucco->LevelUp());
      return r;
    }
    // The first fill asks for the creature line; its answer comes back as UpdateExp(true).
    if (game_main) StartSequence(game_main->ShowFirstQuery());
    return false;
  }
  Data::UpdateExp(m);
  MoveEnergyGauge(Data::exp);
  ShowVideoReward();
  return false;
}

void PuccoManager::MoveEnergyGauge(int value) {
  if (GuiResources::energy_gauge) GuiResources::energy_gauge->SetNextValue(static_cast<float>(value), false);
  if (GuiResources::energy_num) GuiResources::energy_num->SetNumber(value, false);
}

bool PuccoManager::ShowVideoReward() {
  if (pucco->level <= FIRST_LEVEL) return false;
  for (const Pucco* food : foods)
    if (OnField(food)) return true;
  if (!check_reward) {
    check_reward = true;
    WebMediator::LoadVideo();
  }
  return false;
}

bool PuccoManager::ChkVideoReward() const {
  return Data::level > FIRST_LEVEL && Data::level <= FINAL_LEVEL && Data::exp < Data::LEVEL_EXP[Data::level + 1];
}

void PuccoManager::RestorePucco() {
  if (Data::level > FINAL_LEVEL) return;
  for (int i = 0; i < FOOD_MAX; ++i) {
    if (!Active(foods[i]) || food_state[i] != FOOD_STATE::CHARGE) continue;
    food_time[i] = RESTORED_TIME;
    StoreTimer(i);
  }
}

void PuccoManager::LastLevelUp() {
  Data::EnemyDisable();
  Data::UpdatePuccoCount();
  Data::LevelEnable();
  RiseToLastLevel();
}

void PuccoManager::RiseToLastLevel() {
  MoveEnergyGauge(Data::LEVEL_EXP[Data::level + 1]);
  StartSequence(pucco->LastLevelUp());
}

void PuccoManager::FoodPuccoEnable(bool enable) {
  for (int i = 0; i < FOOD_MAX; ++i) {
    if (!foods[i]) continue;
    if (enable && food_state[i] == FOOD_STATE::ENABLE) foods[i]->Run();
    else foods[i]->Stop();
  }
}

void PuccoManager::PuccoStop() {
  for (Pucco* food : foods) {
    if (!food) continue;
    food->Stop();
    food->game_object().SetActive(false);
  }
}

Pucco* PuccoManager::GetDownPucco() const {
  for (int i = 0; i < FOOD_MAX; ++i)
    if (food_state[i] == FOOD_STATE::DOWN) return foods[i];
  return nullptr;
}

}  // namespace game
