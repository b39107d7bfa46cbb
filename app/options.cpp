#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "app/automation/state_condition.h"
#include "engine/core/fail.h"
#include "engine/core/quoted.h"

namespace app {
namespace {

using engine::Fail;
using engine::Quoted;

bool ParseScreen(std::string_view v, int& w, int& h) {
  auto x = v.find('x');
  if (x == std::string_view::npos) return false;
  auto a = v.substr(0, x), b = v.substr(x + 1);
  auto r1 = std::from_chars(a.data(), a.data() + a.size(), w);
  auto r2 = std::from_chars(b.data(), b.data() + b.size(), h);
  return r1.ec == std::errc() && r1.ptr == a.data() + a.size() && r2.ec == std::errc() &&
         r2.ptr == b.data() + b.size() && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

bool ParseLang(std::string_view v) {
  if (v.size() < 2 || v.size() > 8) return false;
  for (char c : v)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '-' && c != '_') return false;
  return true;
}

struct PlatformNameOf {
  engine::Platform platform;
  std::string_view name;
};
constexpr PlatformNameOf PLATFORMS[] = {
    {engine::Platform::Desktop, "desktop"}, {engine::Platform::Android, "android"}, {engine::Platform::IOS, "ios"}};

// A flag that names a file or a folder (its argument is FILE or DIR), kept as given.
template <std::string Options::*field>
bool SetName(std::string_view v, Options& o, std::string&) {
  o.*field = v;
  return true;
}

template <bool Options::*field>
bool SetSwitch(std::string_view, Options& o, std::string&) {
  o.*field = true;
  return true;
}

bool SetLang(std::string_view v, Options& o, std::string& error) {
  if (!ParseLang(v)) return Fail(error, "--lang: not a language code: " + Quoted(v));
  o.lang = v;
  return true;
}

bool SetScreen(std::string_view v, Options& o, std::string& error) {
  return ParseScreen(v, o.screen_width, o.screen_height) ||
         Fail(error, "--screen: expected WIDTHxHEIGHT between 64 and 8192, got " + Quoted(v));
}

bool SetSeed(std::string_view v, Options& o, std::string& error) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size())
    return Fail(error, "--seed: not a whole number from 0 to 4294967295: " + Quoted(v));
  o.seed_set = true;
  return true;
}

bool SetPlatform(std::string_view v, Options& o, std::string& error) {
  const auto* named = std::find_if(std::begin(PLATFORMS), std::end(PLATFORMS),
                                   [&](const PlatformNameOf& p) { return p.name == v; });
  if (named == std::end(PLATFORMS))
    return Fail(error, "--platform: expected desktop, android or ios, got " + Quoted(v));
  o.platform = named->platform;
  return true;
}

bool SetRenderer(std::string_view v, Options& o, std::string& error) {
  return engine::ParseRendererChoice(std::string(v), o.renderer) ||
         Fail(error, "--renderer: expected software or accelerated, got " + Quoted(v));
}

bool SetArt(std::string_view v, Options& o, std::string& error) {
  // A mistyped folder would silently leave the built-in pack in place of the player's art.
  std::error_code ec;
  if (!std::filesystem::is_directory(v, ec)) return Fail(error, "--art: no folder " + Quoted(v));
  o.art_dir = v;
  return true;
}

bool SetUntil(std::string_view v, Options& o, std::string& error) {
  if (!StateCondition::Parse(v, error)) return Fail(error, "--until: " + error);
  o.until = v;
  return true;
}

std::optional<std::string> RecordedSeed(const Options& o) { return std::to_string(o.seed); }
std::optional<std::string> RecordedLang(const Options& o) { return o.lang; }
std::optional<std::string> RecordedScreen(const Options& o) {
  return std::to_string(o.screen_width) + "x" + std::to_string(o.screen_height);
}
std::optional<std::string> RecordedPlatform(const Options& o) { return std::string(PlatformName(o.platform)); }
// A switch: the line names it alone, or is left out.
std::optional<std::string> RecordedEea(const Options& o) {
  return o.eea ? std::optional<std::string>("") : std::nullopt;
}

// The recorded flags are those that shape the game: a replay takes them from its header.
constexpr Flag FLAGS[] = {
    {"--seed", "N", "seed of the random generator", RecordedSeed, SetSeed},
    {"--lang", "CODE", "language of the texts (ja, en, es, pt, fr, ...)", RecordedLang, SetLang},
    {"--screen", "WxH", "logical screen size (default 1080x1920)", RecordedScreen, SetScreen},
    {"--platform", "desktop|android|ios", "platform to emulate", RecordedPlatform, SetPlatform},
    {"--eea", "", "as a phone (android or ios), the player is in the EEA", RecordedEea, SetSwitch<&Options::eea>},
    {"--renderer", "software|accelerated", "SDL's renderer of the window (default: the cheapest for the machine)",
     nullptr, SetRenderer},
    {"--data-dir", "DIR", "folder of the saved game", nullptr, SetName<&Options::data_dir>},
    {"--art", "DIR", "folder of your own art, used before the built-in pack", nullptr, SetArt},
    {"--headless", "", "run without a window (with --script or --autoplay)", nullptr, SetSwitch<&Options::headless>},
    {"--script", "FILE", "with --headless: one command a line from FILE (- for standard input)", nullptr,
     SetName<&Options::script>},
    {"--autoplay", "", "the game plays itself (a demo in a window, full speed with --headless)", nullptr,
     SetSwitch<&Options::autoplay>},
    {"--until", "PATH OP VALUE", "end the autoplay once the state holds this (one word), and print the state",
     nullptr, SetUntil},
    {"--record", "FILE", "write the session into FILE as a script that replays it", nullptr,
     SetName<&Options::record>},
    {"--replay", "FILE", "run a recording headless, with the flags it was made with", nullptr,
     SetName<&Options::replay>},
    {"--help", "", "this text", nullptr, SetSwitch<&Options::help>},
};

// Flags that exclude or need each other, in the order they are checked.
struct Clash {
  bool (*found)(const Options& o);
  const char* error;
};
constexpr Clash CLASHES[] = {
    {[](const Options& o) { return o.autoplay && !o.script.empty(); }, "--autoplay and --script exclude each other"},
    {[](const Options& o) { return !o.until.empty() && !o.autoplay; }, "--until runs only with --autoplay"},
    {[](const Options& o) { return o.headless && o.script.empty() && o.replay.empty() && !o.autoplay && !o.help; },
     "--headless needs --script FILE (or - for standard input) or --autoplay"},
    // Only a phone's bridge asks the activity; the desktop's would never hear the answer.
    {[](const Options& o) { return o.eea && o.platform == engine::Platform::Desktop; },
     "--eea needs --platform android or ios"},
    {[](const Options& o) { return !o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.autoplay); },
     "--replay runs its recording alone: no --script, --record or --autoplay beside it"},
    {[](const Options& o) { return !o.record.empty() && o.autoplay; },
     "--record records a player's session, not --autoplay"},
    {[](const Options& o) { return !o.script.empty() && !o.headless; }, "--script runs only with --headless"},
};

}  // namespace

std::span<const Flag> Flags() { return FLAGS; }

const Flag* FindFlag(std::string_view name) {
  for (const Flag& flag : FLAGS)
    if (flag.name == name) return &flag;
  return nullptr;
}

const char* PlatformName(engine::Platform p) {
  for (const PlatformNameOf& named : PLATFORMS)
    if (named.platform == p) return named.name.data();
  return "desktop";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view given = argv[i];
    const Flag* flag = FindFlag(given == "-h" ? "--help" : given);
    if (!flag) return Fail(error, "unknown flag: " + Quoted(given) + " (see --help)");
    std::string_view value;
    if (!flag->argument.empty()) {
      if (i + 1 >= argc) return Fail(error, std::string(given) + " needs a value");
      value = argv[++i];
    }
    // An empty name would quietly mean the current folder, or nothing at all.
    if ((flag->argument == "FILE" || flag->argument == "DIR") && value.empty())
      return Fail(error, std::string(given) + " needs a name, got an empty one");
    if (!flag->set(value, o, error)) return false;
  }
  for (const Clash& clash : CLASHES)
    if (clash.found(o)) return Fail(error, clash.error);
  return true;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pucco";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pucco";
  return "pucco-data";
}

}  // namespace app
