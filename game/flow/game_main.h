#pragma once
// The main screen's controller: starts the herd and the music, restores an
// interrupted game, routes each frame's input (prompts, HUD icons, the three
// questions, taps on food puccos and the rival) and plays the game's sounds.
//
// Scene: link `pucco_manager`, `m`, `bgm` (the object with the music source),
// `ending`, `back`; set `clip_attack`, `clip_mix`, `bgm_2` and `debug_ads`.
// The object itself carries the effects source.
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Book;
class Effects;
class Ending;
class Manager;
class PuccoManager;

class GameMain : public engine::Component {
 public:
  bool debug_ads = false;  // scene value
  bool running = false;
  PuccoManager* pucco_manager = nullptr;  // scene link
  Manager* m = nullptr;                   // scene link
  std::shared_ptr<engine::AudioClip> clip_attack, clip_mix;
  engine::GameObject* bgm = nullptr;  // scene link
  Book* book = nullptr;
  bool ENDING = false;
  game::Ending* ending = nullptr;  // scene link
  Effects* effects = nullptr;      // scene link: our decorations, none without it
  int touch_count = 0;
  bool TOUCH_RETRY = false;
  bool SHOW_FIRST_QUERY = false;
  bool SHOW_LAST_QUERY = false;
  bool query_wait = false;
  engine::SpriteRenderer* back = nullptr;  // scene link
  std::shared_ptr<engine::AudioClip> bgm_2;
  bool no_mix = false;
  bool retry_touched = false;
  bool review_desc = false;
  bool tobrel_desc = false;
  bool reward_icon_enabled = false;
  bool reward_prompt_enabled = false;
  bool image_save = false;

  void OnSceneStart() override;
  void OnFrame() override;
  void Resume(bool first);
  void SetEnemyGauge();
  engine::Sequence TouchEvent();
  engine::Sequence ShowFirstQuery();
  engine::Sequence ShowLastQuery();
  void Ending(int ending_type);
  void EndingReturn();
  void EventFirst() {}  // kept in the interface; nothing calls it

  // Music and effects.
  engine::Sequence PlayBGM();
  engine::Sequence StopBGM();
  void ChangeBGM();
  void PlayAttack();
  void PlayMix();
  void PlayClick();

  // Main-screen GUI and prompts.
  void OnGuiPass() override;
  // The review icon and prompt are offered.
  bool CheckReview() const;
  // Input of the open prompt, each frame while it is open.
  void TouchedReviewInfo();
  void TouchedTobrelInfo();
  void TouchedRewardPrompt();
  engine::Sequence LightUp();
  engine::Sequence Share();

 private:
  // The HUD regions a tap can hit, in the order the touch sequence tests them.
  enum class Region {
    ICON_STATUS, ICON_RETRY, TWEET, ICON_VOLUME, ICON_REVIEW, REWARD_ICON, ICON_TOBREL, QUERY_YES, QUERY_NO
  };

  engine::AudioSource* MusicSource() const;
  engine::AudioSource* EffectsSource() const;
  engine::Sequence DarkenForQuery(bool last);
  void ResumeInterruptedGame();
  // Runs the action of the first usable HUD icon under the tap; false when none was hit.
  bool TouchHudIcons(engine::Vector2 tap);
  // The first usable HUD icon under the tap, in the order the touch sequence tests them.
  std::optional<Region> IconAt(engine::Vector2 tap) const;
  bool IconUsable(Region region) const;
  void TouchIcon(Region region);
  // The yes/no buttons of the open question; true when the retry was accepted and the app must quit.
  bool TouchQuestion(engine::Vector2 tap);
  bool AnswerYes();
  void AnswerNo();
  void TouchField();

  // The tap (GUI point) lies in the region's widget; a region not laid out yet is never hit.
  bool Hit(Region region, engine::Vector2 tap) const;
  // The HUD's layouts and the values its gauges start from.
  void StartMainHud();
  void StartQueryHud();
  void StartEnemyGauges();
  void FillEnemyGauges();
  void ShowGameDescription();
  // The collection book over the field; without its template the input comes straight back.
  void OpenBook();
  // The rival walks in; on a resumed fight it stands at once where its walk-in ends.
  void EnemyAppear();
  void EnemyAppearAndRun();
  // Plays the ending on this runner; it records itself and hands back when it is over.
  void StartEndingSequence(int ending_type);
};

}  // namespace game
