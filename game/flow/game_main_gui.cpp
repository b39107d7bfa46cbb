// The main screen's GUI pass: the HUD over the field, then the question and the
// prompts over the HUD.
#include "engine/core/game_time.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"

namespace game {

namespace {

using G = GuiResources;

constexpr engine::Color WHITE = {1, 1, 1, 1};
constexpr float GAME_DESC_SECONDS = 12;

void Draw(G::Slot<GuiUtils>& slot, const TextureSlot& texture) {
  if (slot) slot->Draw(texture);
}

template <class W>
void DrawWidget(G::Slot<W>& slot) {
  if (slot) slot->Draw(false);
}

}  // namespace

// The first run explains the game for a while, fading in and out.
void GameMain::ShowGameDescription() {
  if (G::game_desc) G::game_desc->ShowDialog(GAME_DESC_SECONDS);
}

void GameMain::OnGuiPass() {
  Draw(G::energy_str, Textures::energy_str);
  DrawWidget(G::energy_gauge);
  DrawWidget(G::energy_num);

  if (!book) {
    Draw(G::icon_status, Textures::icon_status);
    Draw(G::tweet, Textures::tweet);
    Draw(G::icon_volume, Textures::icon_volume);
    if (pucco_manager->ChkVideoReward()) {
      if (reward_icon_enabled) Draw(G::reward_icon, Textures::reward_icon);
      else if (reward_prompt_enabled) Draw(G::reward_prompt, Textures::reward_prompt);
    }
    if (Data::ending_now == 1) Draw(G::icon_retry, Textures::icon_retry);
  }

  if (G::ending_per) G::ending_per->DrawWithColor(WHITE, Textures::ending_per);
  DrawWidget(G::ending_per_num);
  if (G::game_desc) G::game_desc->Draw(Textures::game_desc, engine::Time::frame_time);

  if (Data::enemy_enable == 1) {
    if (Data::enemy_hp > 0 && G::power_str) {
      Draw(G::power_str, Textures::power_str);
      DrawWidget(G::power_gauge);
    }
    if (G::enemy_str) {
      Draw(G::enemy_str, Textures::enemy_str);
      DrawWidget(G::enemy_gauge);
    }
  }

  // A first tap on an answer shows nothing: only the second answers.
  if (TOUCH_RETRY || SHOW_FIRST_QUERY || SHOW_LAST_QUERY) Draw(G::query, Textures::query);

  if (book) return;
  if (CheckReview()) {
    Draw(G::icon_review, Textures::icon_review);
    if (review_desc) Draw(G::review_desc, Textures::review_desc);
  }
  Draw(G::icon_tobrel, Textures::icon_tobrel);
  if (tobrel_desc) Draw(G::tobrel_desc, Textures::tobrel_desc);
}

}  // namespace game
