// The controller's side of the HUD: which widget each tap region is, and the
// layouts and starting values it asks for when the screen, a question or the
// rival's fight begins.
#include <array>

#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"

namespace game {

namespace {

using G = GuiResources;

// By GameMain::Region, in its order.
const std::array<G::Slot<GuiUtils>*, 9> REGION_WIDGETS = {
    &G::icon_status, &G::icon_retry, &G::tweet,    &G::icon_volume, &G::icon_review,
    &G::reward_icon, &G::icon_tobrel, &G::query_yes, &G::query_no,
};

}  // namespace

bool GameMain::Hit(Region region, engine::Vector2 tap) const {
  const G::Slot<GuiUtils>& widget = *REGION_WIDGETS[static_cast<size_t>(region)];
  return widget && widget->Contains(tap);
}

void GameMain::StartMainHud() {
  G::StartMain();
  G::SetEnergyGauge(Data::exp, Data::GetNextExp());
  // Built empty, so the bar and the number run up to the saved experience.
  G::energy_gauge->SetNextValue(static_cast<float>(Data::exp), false);
  G::energy_num->SetNumber(Data::exp, false);
}

void GameMain::StartQueryHud() { G::StartQuery(); }

void GameMain::StartEnemyGauges() {
  G::StartPowerGauge(Data::power, Data::POWER_MAX);
  G::power_gauge->SetNextValue(static_cast<float>(Data::power), false);
  G::StartEnemyGauge(Data::enemy_hp, Data::ENEMY_HP_MAX);
  G::enemy_gauge->SetNextValue(static_cast<float>(Data::enemy_hp), false);
}

// A fight resumed at start-up jumps its gauges to where they stood, without the run-up. The jump
// counts a whole bar width per maximum where the fill takes nine tenths, so the bars land a
// little past their value and glide back to it.
void GameMain::FillEnemyGauges() {
  G::enemy_gauge->SetNextValue(static_cast<float>(Data::enemy_hp), true);
  G::power_gauge->SetNextValue(static_cast<float>(Data::power), true);
}

}  // namespace game
