#include "game/flow/game_main.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_manager.h"
#include "game/ending/ending.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"

namespace game {

namespace {

constexpr int GAME_FIRST_DONE = 9999;

// The line's second ending: reached only by beating the rival.
int FinalEnding(int pucco_type) { return pucco_type == 0 ? 2 : 3; }

bool EndingReached(int ending) { return Data::ending_enabled[ending] == Data::YES; }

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
  if (Data::pucco_type == 1) {
    engine::Camera* camera = game_object().scene().main_camera();
    for (int l = 5; l <= Data::level; ++l) camera->orthographic_size += 1;
  }
}

// A game closed at level 6 or 7 before its ending or rival fight was set up.
void GameMain::ResumeInterruptedGame() {
  const int t = Data::pucco_type;
  if (Data::level == 6) {
    if (!(EndingReached(0) && EndingReached(1))) {
      Data::EndingNow();
      Data::EndingEnable(t);
    } else if (EndingReached(FinalEnding(t))) {
      if (Data::ending_now == 0 && Data::enemy_enable == 0) StartSequence(ShowLastQuery());
    } else if (Data::ending_now == 0 && Data::enemy_enable == 0 && Data::enemy_hp != 0) {
      Data::EnemyEnable();
      SetEnemyGauge();
      EnemyAppear();
    }
  } else if (Data::level == 7) {
    Data::EndingNow();
    Data::EndingEnable(FinalEnding(t));
  }
}

void GameMain::Resume(bool first) {
  if (first) {
    StartMainHud();
    if (Data::enemy_enable == 1) {
      SetEnemyGauge();
      Utils::Log(std::to_string(Data::enemy_hp));
      FillEnemyGauges();
      EnemyAppearAndRun();
    }
    pucco_manager->Run();
    pucco_manager->FoodPuccoEnable(true);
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
  if (!running) return;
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
  if (query_wait) co_return;
  if (last) Textures::StartLastQuery();
  else Textures::StartFirstQuery();
  StartQueryHud();
  query_wait = true;
  co_await engine::WaitSeconds(1);
  constexpr std::array<float, 3> GREYS = {0.8f, 0.6f, 0.4f};
  constexpr std::array<float, 3> PAUSES = {0.1f, 0.1f, 2};
  for (size_t i = 0; i < GREYS.size(); ++i) {
    back->color = {GREYS[i], GREYS[i], GREYS[i], 1};
    co_await engine::WaitSeconds(PAUSES[i]);
  }
  (last ? SHOW_LAST_QUERY : SHOW_FIRST_QUERY) = true;
  query_wait = false;
}

}  // namespace game
