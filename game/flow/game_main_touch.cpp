// The controller's touch handling: HUD icons, the three questions and the field.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/assets/textures.h"
#include "game/book/book.h"
#include "game/flow/effects.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_utils.h"
#include "game/platform/utils.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

constexpr int ANSWER_TAPS = 2;
constexpr float QUIT_DELAY = 0.5f;
constexpr int FIELD_LAYER_MASK = 1;

// HUD rectangles have their origin at the top-left, the pointer at the bottom-left.
engine::Vector2 TapPosition() { return GuiPoint(engine::Input::Pointer()); }

}  // namespace

bool GameMain::IconUsable(Region region) const {
  switch (region) {
    case Region::TWEET: return !image_save;
    case Region::REWARD_ICON: return pucco_manager->ChkVideoReward() && reward_icon_enabled;
    default: return true;
  }
}

void GameMain::TouchIcon(Region region) {
  switch (region) {
    case Region::ICON_STATUS:
      running = false;
      PlayClick();
      OpenBook();
      break;
    case Region::ICON_RETRY:
      if (Data::ending_now != 1) break;
      PlayClick();
      Textures::StartRetryQuery();
      StartQueryHud();
      TOUCH_RETRY = true;
      break;
    case Region::TWEET:
      PlayClick();
      StartSequence(Share());
      break;
    case Region::ICON_VOLUME:
      PlayClick();
      if (Data::ChangeVolume()) MusicSource()->Stop();
      else StartSequence(PlayBGM());
      break;
    case Region::ICON_REVIEW:
      // A tap on the hidden icon still ends the icon tests, as one on the retry icon does.
      if (!CheckReview()) break;
      PlayClick();
      review_desc = true;
      break;
    case Region::REWARD_ICON:
      PlayClick();
      reward_prompt_enabled = true;
      reward_icon_enabled = false;
      break;
    case Region::ICON_TOBREL:
      PlayClick();
      tobrel_desc = true;
      break;
    default: break;
  }
}

void GameMain::OpenBook() {
  engine::GameObject* obj = engine::Resources::Instantiate(Book::BookPath);
  book = obj ? obj->GetComponent<Book>() : nullptr;
  if (!book) {
    Utils::Log("GameMain: no book template");
    running = true;
    return;
  }
  book->Open(this);
}

std::optional<GameMain::Region> GameMain::IconAt(engine::Vector2 tap) const {
  constexpr std::array<Region, 7> ICONS = {Region::ICON_STATUS, Region::ICON_RETRY, Region::TWEET,
                                           Region::ICON_VOLUME, Region::ICON_REVIEW, Region::REWARD_ICON,
                                           Region::ICON_TOBREL};
  for (Region r : ICONS)
    if (IconUsable(r) && Hit(r, tap)) return r;
  return std::nullopt;
}

bool GameMain::TouchHudIcons(engine::Vector2 tap) {
  const std::optional<Region> r = IconAt(tap);
  if (r) TouchIcon(*r);
  return r.has_value();
}

engine::Sequence GameMain::TouchEvent() {
  if (engine::Input::ButtonReleased()) {
    const engine::Vector2 tap = TapPosition();
    if (TouchHudIcons(tap)) co_await engine::WaitSeconds(0);
    if (TOUCH_RETRY || SHOW_FIRST_QUERY || SHOW_LAST_QUERY) {
      if (TouchQuestion(tap)) {
        co_await engine::WaitSeconds(QUIT_DELAY);
        engine::Device::Quit();
      }
    }
  } else if (engine::Input::ButtonDown() || engine::Input::ButtonHeld()) {
    TouchField();
  }
}

bool GameMain::TouchQuestion(engine::Vector2 tap) {
  if (Hit(Region::QUERY_YES, tap)) {
    if (++touch_count == ANSWER_TAPS) return AnswerYes();
  } else if (Hit(Region::QUERY_NO, tap)) {
    if (SHOW_FIRST_QUERY || SHOW_LAST_QUERY) {
      if (++touch_count == ANSWER_TAPS) AnswerNo();
    } else if (TOUCH_RETRY) {
      PlayClick();
      touch_count = 0;
      TOUCH_RETRY = false;
      Textures::StopQuery();
    }
  }
  return false;
}

bool GameMain::AnswerYes() {
  PlayClick();
  touch_count = 0;
  if (TOUCH_RETRY) {
    TOUCH_RETRY = false;
    Textures::StopQuery();
    // Several touch sequences may be alive; the progress is reset once per run.
    if (!retry_touched) {
      retry_touched = true;
      Data::GameRetry();
    }
    return true;
  }
  if (SHOW_FIRST_QUERY) {
    Data::ChangePucco(1);
    SHOW_FIRST_QUERY = false;
    Textures::StopQuery();
    pucco_manager->UpdateExp(true);
  } else if (SHOW_LAST_QUERY) {
    SHOW_LAST_QUERY = false;
    Data::EnemyEnable();
    Textures::StopQuery();
    SetEnemyGauge();
    StartSequence(LightUp());
    EnemyAppear();
  }
  return false;
}

void GameMain::AnswerNo() {
  PlayClick();
  touch_count = 0;
  Textures::StopQuery();
  if (SHOW_FIRST_QUERY) {
    SHOW_FIRST_QUERY = false;
    pucco_manager->UpdateExp(true);
  } else {
    SHOW_LAST_QUERY = false;
    Ending(FirstEnding(Data::pucco_type));
  }
}

void GameMain::TouchField() {
  if (query_wait || TOUCH_RETRY || SHOW_FIRST_QUERY || SHOW_LAST_QUERY) return;
  // A press on the field (not on an icon) shows where it landed; held fingers repeat no ring.
  if (effects && engine::Input::ButtonDown() && !IconAt(TapPosition())) effects->TapAt(TapPosition());
  engine::Camera* camera = game_object().scene().main_camera();
  engine::GameObject* obj = camera ? Utils::GetObject(*camera, FIELD_LAYER_MASK) : nullptr;
  if (!obj || Data::level >= FINAL_LEVEL) return;
  if (obj->name == "pucco" || (obj->name == "enemy" && Data::enemy_enable == 1)) pucco_manager->TouchFoodPucco(obj);
}

}  // namespace game
