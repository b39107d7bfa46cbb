#include "app/autoplay/autoplay.h"

#include <random>

#include "engine/core/fail.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/virtual_clock.h"
#include "engine/store/preference_store.h"

namespace app {

SavedProgress SavedProgress::Now() {
  using game::Data;
  return {Data::level,      Data::exp,          Data::total_exp,    Data::total_pucco_count, Data::pucco_type,
          Data::power,      Data::enemy_enable, Data::enemy_hp,     Data::game_turn,         Data::rare,
          Data::rare_level, Data::ending_now,   Data::volume_off,   Data::review_no,         Data::rare_enabled,
          Data::level_enabled, Data::ending_enabled};
}

nlohmann::json SavedProgress::ToJson() const {
  return {{"level", level},
          {"exp", exp},
          {"total_exp", total_exp},
          {"total_pucco_count", total_pucco_count},
          {"pucco_type", pucco_type},
          {"power", power},
          {"enemy_enable", enemy_enable},
          {"enemy_hp", enemy_hp},
          {"game_turn", game_turn},
          {"rare", rare},
          {"rare_level", rare_level},
          {"rare_enabled", rare_enabled},
          {"level_enabled", level_enabled},
          {"ending_enabled", ending_enabled},
          {"ending_now", ending_now},
          {"volume_off", volume_off},
          {"review_no", review_no}};
}

uint32_t AutoplaySeed(Options& options) {
  if (!options.seed_set) {
    options.seed = std::random_device{}();
    options.seed_set = true;
    engine::Log::Write("autoplay: --seed " + std::to_string(options.seed) + " replays this run");
  }
  return options.seed;
}

Autoplay::Autoplay(const Options& options, const Backends& backends, engine::VirtualClock* clock,
                   std::ostream* report)
    : options_(options), backends_(backends), clock_(clock), report_(report), player_(options.seed) {}

bool Autoplay::Start(std::string& error) { return Launch(error); }

bool Autoplay::Launch(std::string& error) {
  game_.reset();  // one game on the folder at a time, as on a phone
  game_ = GameProcess::Start(options_, backends_, error);
  if (!game_) return false;
  ++launches_;
  player_.NewProcess(game_->host().scene());
  moved_ = true;
  Report();
  return true;
}

bool Autoplay::Frame(double real_seconds, std::string& error) {
  player_.Play();
  // The food timers run on the wall clock: it keeps pace with the game, however fast that runs.
  if (clock_) clock_->Advance(real_seconds * engine::Time::time_scale);
  game_->Frame(real_seconds);
  ++frames_;
  if (SavedProgress::Now() != reported_) {
    moved_ = true;
    Report();
  }
  if (!engine::Device::quit_requested) return true;
  // The retry closed the app: the player opens it again.
  if (!game_->SaveOnExit()) lost_ = true;
  return Launch(error);
}

bool Autoplay::SaveOnExit() { return game_->SaveOnExit() && !lost_; }

void Autoplay::Report() {
  // While a store fault lasts, what the game holds may not be on the disk: it is told once the
  // fault has cleared, as it then stands.
  if (const engine::PreferenceStore* store = engine::Prefs::store(); store && store->Failing()) return;
  reported_ = SavedProgress::Now();
  if (!report_) return;
  // Flushed at once: a line still in a buffer when the process is killed was never reported.
  *report_ << nlohmann::json{{"launch", launches_}, {"frame", engine::Time::frame_count}, {"Data", reported_.ToJson()}}.dump()
           << std::endl;
}

bool Autoplay::Holds(const StateCondition& until) {
  if (until.member() == "Data" && !moved_ && until.text() == last_until_) return last_holds_;
  moved_ = false;
  last_until_ = until.text();
  last_holds_ = until.Holds(game_->host().scene());
  return last_holds_;
}

bool Autoplay::PlayUntil(const StateCondition* until, int64_t max_frames, double step, std::string& error) {
  for (int64_t n = 0;; ++n) {
    if (until && Holds(*until)) return true;
    if (n == max_frames) return engine::Fail(error, "not reached in " + std::to_string(max_frames) + " frames");
    if (!Frame(step, error)) return false;
  }
}

}  // namespace app
