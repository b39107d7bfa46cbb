#pragma once
// Autoplay: the patient player plays game processes on one data folder, one after another.
// A retry quits the app as on a phone, and the game is launched again on the same folder, as
// the player would. Each launch and each frame that moved the saved progress is reported as
// one JSON line, after the frame, so every value reported has been saved; while a store fault
// lasts nothing is reported.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "app/autoplay/autoplay_player.h"
#include "app/game_process.h"
#include "app/options.h"
#include "app/automation/state_condition.h"
#include "game/state/data.h"

namespace engine {
class VirtualClock;
}

namespace app {

// What the game keeps in its store, as the game holds it.
struct SavedProgress {
  int level, exp, total_exp, total_pucco_count, pucco_type, power, enemy_enable, enemy_hp, game_turn;
  int rare, rare_level, ending_now, volume_off, review_no;
  std::array<int, game::Data::RARE_MAX> rare_enabled;
  game::Data::LevelTable level_enabled;
  std::array<int, game::Data::ENDING_MAX> ending_enabled;

  static SavedProgress Now();
  nlohmann::json ToJson() const;
  bool operator==(const SavedProgress&) const = default;
};

class Autoplay {
 public:
  // `clock` is the wall clock, moved with game time (headless), or null where it runs by itself
  // (a window). Progress lines go to `report` unless it is null.
  Autoplay(const Options& options, const Backends& backends, engine::VirtualClock* clock, std::ostream* report);
  // The first launch; false with `error` when the store cannot be opened.
  bool Start(std::string& error);
  // One frame of `real_seconds`: the player's input, the frame, and a new launch when the game
  // quit. False with `error` when that launch failed.
  bool Frame(double real_seconds, std::string& error);
  // Whether `until` holds now. One on the saved state is looked at again only when the progress
  // moved or a game was launched, which keeps the frames fast.
  bool Holds(const StateCondition& until);
  // Frames of `step` back to back until `until` holds (true), or `max_frames` have run or a
  // launch failed (false; `error` says which). A null `until` never holds.
  bool PlayUntil(const StateCondition* until, int64_t max_frames, double step, std::string& error);

  // The end of the run, as a normal exit: false when some launch ended with changes no file holds.
  bool SaveOnExit();

  GameProcess& game() { return *game_; }
  AutoplayPlayer& player() { return player_; }
  int launches() const { return launches_; }
  int64_t frames() const { return frames_; }

 private:
  bool Launch(std::string& error);
  void Report();

  const Options& options_;
  const Backends& backends_;
  engine::VirtualClock* clock_;
  std::ostream* report_;
  AutoplayPlayer player_;
  std::unique_ptr<GameProcess> game_;
  SavedProgress reported_{};
  bool lost_ = false;       // a launch ended with changes no file holds
  bool moved_ = false;      // the progress moved or a game was launched since Holds last looked
  std::string last_until_;  // the condition Holds last looked at, and what it found
  bool last_holds_ = false;
  int launches_ = 0;
  int64_t frames_ = 0;
};

// The seed of a run: the one given, or a fresh one that the log names so the run can be replayed.
uint32_t AutoplaySeed(Options& options);

}  // namespace app
