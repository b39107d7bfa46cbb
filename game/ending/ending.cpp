#include "game/ending/ending.h"

#include <array>

#include "game/assets/textures.h"
#include "game/creatures/pucco_manager.h"
#include "game/ending/night_sky.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

using G = GuiResources;

constexpr float START_DELAY = 6;  // the field stays in view a while after the last level-up
constexpr std::array<float, 4> BACK_FADE = {0.2f, 0.4f, 0.6f, 0.8f};
constexpr float BACK_HOLD = 3;

constexpr std::array<float, 5> FADE_IN = {0.2f, 0.4f, 0.6f, 0.8f, 1};
constexpr std::array<float, 5> FADE_OUT = {0.8f, 0.6f, 0.4f, 0.2f, 0};

constexpr float DESC_HOLD = 15;
constexpr float DESC_PAUSE = 2;
constexpr float MUSIC_LEAD = 2;  // the ending music runs a while before the first picture
constexpr int STORY_PAGES = 4;
constexpr float STORY_HOLD = 10;
constexpr float STORY_PAUSE = 3;
constexpr float TEXT_HOLD = 5;
constexpr float TEXT_PAUSE = 3;
constexpr float LAST_PAUSE = 2;

// The picture widget of each status, by its number.
const std::array<G::Slot<GuiUtils>*, 4> STATUS_WIDGETS = {nullptr, &G::ending_desc, &G::ending_img, &G::ending_str};

constexpr std::array<const char*, 4> STATUS_NAMES = {"ENDING_NONE", "ENDING_DESC", "ENDING_IMG", "ENDING_STR"};

}  // namespace

engine::Sequence Ending::EndingStart(int end_type) {
  ending_type = end_type;
  Data::EndingEnable(ending_type);
  co_await engine::WaitSeconds(START_DELAY);

  G::StartEnding();
  running = true;
  for (float a : BACK_FADE) {
    back_color.a = a;
    co_await engine::WaitSeconds(COLOR_TIME);
  }
  back_color.a = 1;
  co_await engine::WaitSeconds(BACK_HOLD);

  UpDateEndingPer();
  StartSequence(DoEnding());
}

engine::Sequence Ending::DoEnding() {
  GameMain* game_main = am ? am->game_main : nullptr;
  const bool final_ending = IsFinalEnding(ending_type);

  Textures::StartEndingDesc(ending_type);
  ending_status = ENDING_DESC;
  co_await FadeIn();
  co_await engine::WaitSeconds(DESC_HOLD);
  if (final_ending && game_main) StartSequence(game_main->StopBGM());
  co_await FadeOut();
  co_await engine::WaitSeconds(DESC_PAUSE);

  if (final_ending) {
    StartSequence(PlayBGM());
    co_await engine::WaitSeconds(MUSIC_LEAD);
    ending_status = ENDING_IMG;
    for (int page = 0; page < STORY_PAGES; ++page) {
      Textures::StartEndingImg(Data::pucco_type, page);
      co_await ShowPicture(STORY_HOLD, STORY_PAUSE);
    }
    Textures::StartEndingStr(0);
    ending_status = ENDING_STR;
    co_await ShowPicture(TEXT_HOLD, TEXT_PAUSE);
  }
  // Only English devices get the line that points at the retry.
  if (Data::prefix == "_en") {
    Textures::StartEndingEnglishStr();
    ending_status = ENDING_STR;
    co_await ShowPicture(TEXT_HOLD, TEXT_PAUSE);
  }
  Textures::StartEndingStr(1);
  ending_status = ENDING_STR;
  co_await ShowPicture(TEXT_HOLD, TEXT_PAUSE);

  StartSequence(StopBGM());
  ending_status = ENDING_NONE;
  co_await engine::WaitSeconds(LAST_PAUSE);
  // The picture's last fade steps, with no picture drawn; the backdrop then goes at once.
  for (size_t i = 0; i + 1 < FADE_OUT.size(); ++i) {
    color.a = FADE_OUT[i];
    co_await engine::WaitSeconds(COLOR_TIME);
  }
  color.a = 0;
  running = false;
  if (game_main) game_main->EndingReturn();
}

engine::Sequence Ending::ShowPicture(float hold, float pause) {
  co_await FadeIn();
  co_await engine::WaitSeconds(hold);
  co_await FadeOut();
  co_await engine::WaitSeconds(pause);
}

engine::Sequence Ending::FadeIn() {
  for (float a : FADE_IN) {
    color.a = a;
    co_await engine::WaitSeconds(COLOR_TIME);
  }
}

engine::Sequence Ending::FadeOut() {
  for (float a : FADE_OUT) {
    color.a = a;
    co_await engine::WaitSeconds(COLOR_TIME);
  }
}

void Ending::UpDateEndingPer() {
  if (G::ending_per_num) G::ending_per_num->SetNumber(EndingPercent(), true);
}

void Ending::OnGuiPass() {
  if (!running) return;
  if (G::ending_back) G::ending_back->DrawWithColor(back_color, Textures::ending_back);
  DrawNightSky(back_color);
  if (ending_status <= ENDING_NONE || ending_status > ENDING_STR) return;
  G::Slot<GuiUtils>& picture = *STATUS_WIDGETS[static_cast<size_t>(ending_status)];
  if (picture) picture->DrawWithColor(color, Textures::ending);
}

const char* Ending::StatusName(int status) {
  return status >= ENDING_NONE && status <= ENDING_STR ? STATUS_NAMES[static_cast<size_t>(status)] : "?";
}

}  // namespace game
