#pragma once
// `pucco --replay FILE`: a recording runs headless with the flags its header names (the
// command line may give others over them), in a scratch data folder of its own, so that
// replaying someone's recording never touches a saved game.
#include <memory>
#include <string>

#include "app/options.h"

namespace app {

class Replay {
 public:
  // The first line of every recording.
  static constexpr const char* SIGNATURE = "# pucco recording";

  // Fills `options` from the header of options.replay and then `argv`, and points it at the
  // recording as a headless script. Null with a one-line `error` when the file is no recording,
  // its header names a flag a recording may not set, or --data-dir already holds a saved game.
  static std::unique_ptr<Replay> Prepare(int argc, char** argv, Options& options, std::string& error);
  ~Replay();  // removes the scratch folder
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

 private:
  Replay() = default;
  std::string scratch_;  // empty when the replay runs in the folder --data-dir named
};

}  // namespace app
