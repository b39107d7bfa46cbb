#pragma once
// The ending screen: a timed slide show over the field that records the ending,
// shows the ending percentage and, when it is over, hands the input back to the
// main controller with mixing switched off. It takes no input.
//
// Scene: link `am`; the object carries the audio source of the ending music.
// The main controller starts EndingStart on its own runner; the rest runs here.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class PuccoManager;

class Ending : public engine::Component {
 public:
  // Which picture is drawn over the backdrop.
  static constexpr int ENDING_NONE = 0;
  static constexpr int ENDING_DESC = 1;
  static constexpr int ENDING_IMG = 2;
  static constexpr int ENDING_STR = 3;
  // One step of a fade, in game seconds.
  static constexpr float COLOR_TIME = 0.2f;

  bool running = false;
  PuccoManager* am = nullptr;  // scene link; the main controller is its game_main
  int ending_status = ENDING_NONE;
  int ending_type = 0;
  engine::Color color{1, 1, 1, 0};       // the picture's tint: white, only the alpha moves
  engine::Color back_color{1, 1, 1, 0};  // the backdrop's

  // Records ending `end_type` (0 to 3), fades the backdrop in and starts DoEnding.
  engine::Sequence EndingStart(int end_type);
  // The pictures and texts of `ending_type`, then the hand-back.
  engine::Sequence DoEnding();
  // Fade in and out of the ending music on this object's source.
  engine::Sequence PlayBGM();
  engine::Sequence StopBGM();
  // The main screen's percentage, at once: 25 for each ending seen.
  void UpDateEndingPer();
  void OnGuiPass() override;

  static const char* StatusName(int status);

 private:
  engine::AudioSource* Music() const;
  // The picture is loaded: fade it in, hold `hold` s, fade it out and wait `pause` s.
  engine::Sequence ShowPicture(float hold, float pause);
  engine::Sequence FadeIn();
  engine::Sequence FadeOut();
};

}  // namespace game
