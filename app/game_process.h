#pragma once
// One run of the game on a data folder: engine host, store, scene. Automation
// makes a new one for `restart` and `kill`, as a new OS process would.
#include <memory>
#include <string>

#include "app/backends.h"
#include "app/options.h"
#include "engine/host/host.h"
#include "engine/store/preference_store.h"

namespace app {

// The saved game's file in the data folder.
inline constexpr char STORE_FILE[] = "prefs.db";

class GameProcess {
 public:
  // Null with `error` set when the store cannot be opened.
  static std::unique_ptr<GameProcess> Start(const Options& options, const Backends& backends,
                                            std::string& error);
  ~GameProcess();
  engine::Host& host() { return *host_; }
  void Frame(double real_seconds) { host_->Frame(real_seconds); }
  // A normal end: what the game left unsaved is saved, as at a normal exit. False when
  // a store fault keeps saved changes out of every file (the fault was logged).
  bool SaveOnExit();

 private:
  GameProcess() = default;
  // What Start pointed the engine's device services at, taken back at the end.
  engine::WallClock* clock_ = nullptr;
  engine::NativeActivity* activity_ = nullptr;
  engine::ShareSheet* share_ = nullptr;
  std::unique_ptr<engine::Host> host_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

std::string ResourceRoot();

// What a game that ends with changes no file holds says, on standard error, before it exits 1.
inline constexpr char UNSAVED_AT_EXIT[] =
    "pucco: the game ends with changes that could not be saved (see the store fault above)";

}  // namespace app
