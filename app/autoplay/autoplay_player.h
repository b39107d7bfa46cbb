#pragma once
// The patient player of autoplay. Before each frame it looks at the game as a player sees it
// (the creatures on the field, the HUD, the open question) and moves its finger through the
// engine's input, never through the game's functions: a tap is a press in one frame and a
// release in the next. It knocks down a walking food pucco, eats it once it lies, strikes the
// rival at full power, answers the questions towards an ending not seen yet (by its seed where
// the choice is free), watches the endings and takes the retry.
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace game {
class GameMain;
class Pucco;
class PuccoEnemy;
class PuccoMain;
class PuccoManager;
}  // namespace game

namespace app {

class AutoplayPlayer {
 public:
  explicit AutoplayPlayer(uint32_t seed) : random_(seed) {}
  // A new game process: the finger is off the screen and the scene is looked at afresh.
  void NewProcess(engine::Scene& scene);
  // Feeds the input of the next frame.
  void Play();
  int taps() const { return taps_; }

 private:
  // Where the finger goes next (screen pixels, origin bottom-left); none: it waits.
  std::optional<engine::Vector2> Choose();
  std::optional<engine::Vector2> AnswerQuestion();
  std::optional<engine::Vector2> FieldTarget();
  // A point where the pick finds this creature and nothing in front of it, away from the HUD.
  std::optional<engine::Vector2> Aim(const game::Pucco& p) const;
  // The player's pucco is carrying out an order or changing form.
  bool Busy() const;
  bool ChooseYes();
  void Tap(engine::Vector2 at);

  std::mt19937 random_;
  engine::Scene* scene_ = nullptr;
  game::GameMain* game_main_ = nullptr;
  game::PuccoManager* herd_ = nullptr;
  game::PuccoMain* player_ = nullptr;
  game::PuccoEnemy* rival_ = nullptr;
  bool pressed_ = false;    // the finger is down; it lifts before the next frame
  engine::Vector2 at_{};    // where it is
  int pause_ = 0;           // frames to wait before the next tap
  std::optional<bool> answer_;  // the button chosen for the open question, kept for its second tap
  int taps_ = 0;
};

}  // namespace app
