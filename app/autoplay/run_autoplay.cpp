// `pucco --autoplay`: the game plays itself, headless as fast as the machine allows, or in a
// window as a demo at the pace of a real phone.
#include <iostream>

#include "app/autoplay/autoplay.h"
#include "app/headless_backends.h"
#include "app/run_modes.h"
#include "engine/core/quoted.h"
#include "app/automation/script_runner.h"
#include "app/automation/state_json.h"
#include "app/window/window_backends.h"

namespace app {
namespace {

// The condition of --until, checked once already by the command line.
std::optional<StateCondition> Until(const Options& options) {
  std::string ignored;
  return options.until.empty() ? std::nullopt : StateCondition::Parse(options.until, ignored);
}

// A path the state does not have, or a value of another kind than the state's there, would
// never hold: the run would play on for ever.
bool UntilResolves(const std::optional<StateCondition>& until, Autoplay& autoplay) {
  if (!until) return true;
  const std::optional<nlohmann::json> value = until->Value(autoplay.game().host().scene());
  if (!value) {
    std::cerr << "pucco: --until: the state has no member " << engine::Quoted(until->path()) << "\n";
    return false;
  }
  std::string error;
  if (until->CanHold(*value, error)) return true;
  std::cerr << "pucco: --until: " << error << "\n";
  return false;
}

// The state the run stopped on, as `state` prints it, once it is saved: a state the next start
// would not find is not the end of the run.
int Stop(Autoplay& autoplay) {
  const nlohmann::json state = BuildState(autoplay.game().host().scene());
  if (!autoplay.SaveOnExit()) {
    std::cerr << UNSAVED_AT_EXIT << "; the state it stopped on is not printed\n";
    return 1;
  }
  std::cout << state.dump() << std::endl;
  return 0;
}

}  // namespace

int RunAutoplayHeadless(const Options& given) {
  Options options = given;
  AutoplaySeed(options);
  const std::optional<StateCondition> until = Until(options);
  HeadlessBackends headless(options);
  Autoplay autoplay(options, headless.backends, &headless.clock, &std::cout);
  std::string error;
  if (!autoplay.Start(error)) {
    std::cerr << "pucco: " << error << "\n";
    return 2;
  }
  if (!UntilResolves(until, autoplay)) return 2;
  // Without --until it plays until it is stopped.
  if (autoplay.PlayUntil(until ? &*until : nullptr, INT64_MAX, ScriptRunner::STEP, error)) return Stop(autoplay);
  std::cerr << "pucco: " << error << "\n";
  return 2;
}

int RunAutoplayWindow(const Options& given) {
  Options options = given;
  AutoplaySeed(options);
  const std::optional<StateCondition> until = Until(options);
  // A demo opens no browser pages: the store pages are only recorded.
  std::string error;
  auto window = WindowBackends::Open(options, "pucco (autoplay)", "pucco --headless --autoplay", nullptr, error);
  if (!window) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  Autoplay autoplay(options, window->backends, nullptr, &std::cout);
  if (!autoplay.Start(error)) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  if (!UntilResolves(until, autoplay)) return 2;
  FramePacer pacer;
  for (;;) {
    // The demo plays alone: closing the window ends it, and no other input reaches the game.
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) {
        if (autoplay.SaveOnExit()) return 0;
        std::cerr << UNSAVED_AT_EXIT << "\n";
        return 1;
      }
    if (until && autoplay.Holds(*until)) return Stop(autoplay);
    if (!autoplay.Frame(pacer.Step(), error)) {
      std::cerr << "pucco: " << error << "\n";
      return 1;
    }
    pacer.Wait();
  }
}

}  // namespace app
