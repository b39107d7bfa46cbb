#include "game/flow/game_main.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/ending/ending.h"
#include "game/flow/field_darkening.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

constexpr int GAME_FIRST_DONE = 9999;

// The rival's defeat is saved with the gauge full at its level, a mark nothing else reaches
// there (meals at that level gather power); the rise to the last level is saved only in the dark,
// 3.8 s later.
bool RivalBeatenBeforeTheRise() {
  return Data::level == ENEMY_LEVEL && Data::enemy_enable == Data::NO && Data::exp >= Data::LEVEL_EXP[FINAL_LEVEL];
}

}  // namespace

void GameMain::OnSceneStart() {
  if (Data::enemy_enable == 1) Textures::StartEnemyPucco();
  Resume(true);
  if (engine::Prefs::GetInt(keys::GAME_FIRST) == 0) {
    Textures::GameFirst();
    ShowGameDescription();
    engine::Prefs::SetInt(keys::GAME_FIRST, GAME_FIRST_DONE);
    engine::Prefs::Save();
  }
  // The desktop has no native activity to talk to.
  WebMediator::Install(debug_ads || engine::Device::platform == engine::Platform::Desktop);
  if (Data::pucco_type != 0) ChangeBGM();
  else StartSequence(PlayBGM());
  ResumeInterruptedGame();
  if (Data::ending_now == 1) no_mix = true;
  // The view as the level-ups left it on the way to this level.
  if (engine::Camera* camera = game_object().scene().main_camera()) PuccoMain::WidenView(*camera, Data::level);
}

// A game closed at level 6 or 7 before its ending or rival fight was set up. A rival beaten
// before the game closed has already sent the pucco on to its rise.
void GameMain::ResumeInterruptedGame() {
  const int t = Data::pucco_type;
  if (Data::level == ENEMY_LEVEL && !RivalBeatenBeforeTheRise()) {
    if (!FirstEndingsReached()) {
      Data::EndingNow();
      Data::EndingEnable(FirstEnding(t));
    } else if (EndingReached(FinalEnding(t))) {
      if (Data::ending_now == 0 && Data::enemy_enable == 0) StartSequence(ShowLastQuery());
    } else if (Data::ending_now == 0 && Data::enemy_enable == 0 && Data::enemy_hp != 0) {
      Data::EnemyEnable();
      SetEnemyGauge();
      EnemyAppear();
    }
  } else if (Data::level == FINAL_LEVEL) {
    Data::EndingNow();
    Data::EndingEnable(FinalEnding(t));
  }
}

void GameMain::Resume(bool first) {
  if (first) {
    StartMainHud();
    // The herd and the player's pucco first: a fight resumed at health 0 hands the pucco
    // straight to the last level-up, which its start must not undo.
    pucco_manager->Run();
    pucco_manager->FoodPuccoEnable(true);
    if (Data::enemy_enable == 1) {
      SetEnemyGauge();
      Utils::Log(std::to_string(Data::enemy_hp));
      FillEnemyGauges();
      EnemyAppearAndRun();
    } else if (RivalBeatenBeforeTheRise()) {
      // Closed after the last hit: the rise it began, without a second fight.
      pucco_manager->RiseToLastLevel();
    }
  }
  book = nullptr;
  running = true;
}

void GameMain::EnemyAppear() {
  if (pucco_manager->enemy) pucco_manager->enemy->Appear();
}

void GameMain::EnemyAppearAndRun() {
  if (!pucco_manager->enemy) return;
  pucco_manager->enemy->Appear();
  pucco_manager->enemy->Run();
}

void GameMain::SetEnemyGauge() {
  Textures::StartEnemyPucco();
  Textures::StartEnemyFight();
  StartEnemyGauges();
}

void GameMain::OnFrame() {
  // An ending plays over the whole screen and takes no input: nothing under it may answer.
  if (!running || ENDING) return;
  if (review_desc) TouchedReviewInfo();
  else if (tobrel_desc) TouchedTobrelInfo();
  else if (reward_prompt_enabled) TouchedRewardPrompt();
  else StartSequence(TouchEvent());
}

void GameMain::Ending(int ending_type) {
  if (ENDING) return;
  Data::EndingNow();
  ENDING = true;
  StartEndingSequence(ending_type);
}

void GameMain::EndingReturn() {
  if (!ENDING) return;
  no_mix = true;
  ENDING = false;
}

void GameMain::StartEndingSequence(int ending_type) {
  if (ending) {
    StartSequence(ending->EndingStart(ending_type));
    return;
  }
  // A scene without the ending screen still records the ending and gives the input back.
  Data::EndingEnable(ending_type);
  EndingReturn();
}

engine::Sequence GameMain::ShowFirstQuery() { return DarkenForQuery(false); }

engine::Sequence GameMain::ShowLastQuery() { return DarkenForQuery(true); }

engine::Sequence GameMain::DarkenForQuery(bool last) {
  // Meals queued before the question opened still fill the gauge; the question opens once.
  if (query_wait || (last ? SHOW_LAST_QUERY : SHOW_FIRST_QUERY)) co_return;
  if (last) Textures::StartLastQuery();
  else Textures::StartFirstQuery();
  StartQueryHud();
  query_wait = true;
  co_await engine::WaitSeconds(1);
  for (const FieldTint& t : FIELD_DARKENING) {
    back->color = {t.grey, t.grey, t.grey, 1};
    co_await engine::WaitSeconds(t.seconds);
  }
  (last ? SHOW_LAST_QUERY : SHOW_FIRST_QUERY) = true;
  query_wait = false;
}

}  // namespace game
