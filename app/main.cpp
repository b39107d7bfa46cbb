// pucco: the game in a desktop window, or headless from a script.
#include <iostream>
#include <random>

#include "app/options.h"
#include "app/run_modes.h"
#include "app/usage.h"
#include "app/recording/replay.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_desktop.h"
#include "engine/store/data_folder_lock.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::cerr << "pucco: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  std::unique_ptr<app::Replay> replay;
  if (!options.replay.empty() && !(replay = app::Replay::Prepare(argc, argv, options, error))) {
    std::cerr << "pucco: " << error << "\n";
    return 2;
  }
  // Every process of a recorded session draws from one seed, and so does every replay of it.
  if (!options.record.empty() && !options.seed_set) {
    options.seed = std::random_device{}();
    options.seed_set = true;
  }
  // A desktop that names no language (the C locale) reads the English texts.
  if (options.lang.empty()) options.lang = engine::SdlDesktop::SystemLanguage();
  if (options.lang.empty()) options.lang = "en";
  if (options.data_dir.empty()) options.data_dir = app::DefaultDataDir();
  engine::Log::SetSink([](std::string_view line) { std::cerr << line << "\n"; });

  // Two games on one data folder would write one store; the second is refused.
  auto lock = engine::DataFolderLock::Acquire(options.data_dir, error);
  if (!lock) {
    std::cerr << "pucco: " << error << "\n";
    return 1;
  }
  if (options.autoplay) return options.headless ? app::RunAutoplayHeadless(options) : app::RunAutoplayWindow(options);
  return options.headless ? app::RunHeadless(options) : app::RunWindow(options);
}
