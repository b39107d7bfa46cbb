#pragma once
// The command line of `pucco`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/device.h"
#include "engine/sdl/renderer_choice.h"

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string script;  // file, or "-" for standard input
  bool autoplay = false;
  std::string until;  // a state condition that ends the autoplay; empty: it plays on
  std::string lang;    // empty: the desktop's language
  int screen_width = 1080, screen_height = 1920;
  std::string data_dir;  // empty: the user's data folder
  std::string art_dir;
  uint32_t seed = 0;
  bool seed_set = false;
  engine::Platform platform = engine::Platform::Desktop;
  bool eea = false;  // the stand-in activity says the player is in the EEA
  std::string record;  // a file to write the session into as a replayable script
  std::string replay;  // a recording to run headless, with the flags of its header
  engine::RendererChoice renderer = engine::RendererChoice::Cheapest;  // SDL's renderer of a window
};

// One flag of the command line: how it is spelt, what --help and the README say of it, whether a
// recording's header carries it, and what it sets.
struct Flag {
  std::string_view name;
  std::string_view argument;  // the value it takes, as --help names it; empty: it takes none
  std::string_view help;
  // What a recording's header says after the name, none to leave the line out; null: a
  // recording never carries the flag, and its header may not set it.
  std::optional<std::string> (*recorded)(const Options& options);
  // Takes the value ("" for a flag without one); false with a one-line `error`.
  bool (*set)(std::string_view value, Options& options, std::string& error);
};
// Every flag, in the order --help lists them and a recording's header writes them.
std::span<const Flag> Flags();
// Null when `name` is no flag.
const Flag* FindFlag(std::string_view name);

// False with a one-line `error` when the command line is not valid.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The name --platform takes for `p`.
const char* PlatformName(engine::Platform p);
// Where saves live when --data-dir is not given.
std::string DefaultDataDir();

}  // namespace app
