#pragma once
// A patient player of a headless game: taps walking food, then lying food, strikes the rival
// at full power, answers the line question so as to reach the endings in order, takes the
// retry after an ending, and moves the clock on when every food pucco is away. It only decides
// and feeds the input of the next frame; the caller runs the frame, so it can time and count it.
#include <cstdint>

#include "bench/game_run.h"
#include "engine/core/math.h"

namespace game {
class GameMain;
class Pucco;
class PuccoMain;
class PuccoManager;
}  // namespace game

namespace bench {

class Player {
 public:
  // What the player has done so far.
  struct Tally {
    int64_t taps = 0, meals = 0, level_ups = 0, food_returns = 0, strikes = 0, retries = 0;
  };

  explicit Player(GameRun& run) : run_(run) {}
  // Input for the next frame. Call before every frame; after a retry has quit the game it
  // starts it again on the same folder, as the player relaunching the app.
  void Act();
  // Whether the frame just run was a press or a release of the finger.
  bool touched() const { return touched_; }
  const Tally& tally() const { return tally_; }

 private:
  game::PuccoManager& herd();
  game::GameMain& game_main();
  game::PuccoMain& me();
  // A press this frame and the release in the next, at bottom-left pixels.
  void TapAt(engine::Vector2 at);
  // A tap on the middle of a GUI rectangle (top-left origin).
  void TapRect(const engine::Rect& r);
  bool TapCreature(const game::Pucco& p);
  bool Busy();
  void Count();

  GameRun& run_;
  Tally tally_;
  bool release_next_ = false, touched_ = false;
  engine::Vector2 finger_{};
  int wait_ = 0;  // frames before the next decision
  int last_level_ = -1, last_count_ = -1;
};

}  // namespace bench
