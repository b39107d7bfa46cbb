// The main screen's prompts (review, cross-promotion, rewarded video), which take
// the input while open, and the field's light-up after the rival fight is accepted.
#include <array>
#include <string>

#include "engine/core/input.h"
#include "engine/device/device.h"
#include "engine/render/sprite_renderer.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"
#include "game/state/store_links.h"

namespace game {

namespace {

using G = GuiResources;

bool Inside(const G::Slot<GuiUtils>& region, engine::Vector2 tap) { return region && region->Contains(tap); }

engine::Vector2 TapPosition() { return GuiPoint(engine::Input::Pointer()); }

// Opens the market page of this app or of the promoted one; a link the configuration lacks opens nothing.
void OpenStorePage(bool this_app) {
  const StoreLinks links = StoreLinks::Load();
  const std::string url =
      links.DetailsPage(this_app ? links.package_id : links.tobrel_package_id, StoreLinks::MarketLanguage());
  if (url.empty()) {
    Utils::Log(std::string("store link: ") + StoreLinks::PATH + " lacks store_host or " +
               (this_app ? "package_id" : "tobrel_package_id") + "; nothing opened");
    return;
  }
  engine::Device::OpenURL(url);
}

}  // namespace

bool GameMain::CheckReview() const {
  if (Data::review_no == Data::YES) return false;
  return Data::game_turn > 0 || Data::level >= 2;
}

void GameMain::TouchedReviewInfo() {
  if (!engine::Input::ButtonDown()) return;
  const engine::Vector2 tap = TapPosition();
  if (Inside(G::review_yes, tap)) {
    PlayClick();
    review_desc = false;
    OpenStorePage(true);
    Utils::Log("REVIEW");
  } else if (Inside(G::review_no, tap)) {
    PlayClick();
    review_desc = false;
  } else if (Inside(G::review_refuse, tap) && CheckReview()) {
    PlayClick();
    Data::RefuseReview();
    review_desc = false;
  }
}

void GameMain::TouchedTobrelInfo() {
  if (!engine::Input::ButtonDown()) return;
  const engine::Vector2 tap = TapPosition();
  // The close corner lies inside the panel, so it is tested first.
  if (Inside(G::tobrel_info_back, tap)) {
    tobrel_desc = false;
  } else if (Inside(G::tobrel_desc, tap)) {
    OpenStorePage(false);
    tobrel_desc = false;
  }
}

void GameMain::TouchedRewardPrompt() {
  if (!engine::Input::ButtonReleased()) return;
  const engine::Vector2 tap = TapPosition();
  if (Inside(G::reward_yes, tap) && pucco_manager->ChkVideoReward()) {
    reward_prompt_enabled = false;
    WebMediator::PlayVideo();
  } else if (Inside(G::reward_no, tap)) {
    PlayClick();
    reward_prompt_enabled = false;
    pucco_manager->check_reward = false;
    pucco_manager->ShowVideoReward();
  }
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
