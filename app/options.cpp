#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/quoted.h"
#include "app/automation/state_condition.h"

namespace app {
namespace {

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

// An empty name would quietly mean the current folder, or nothing at all.
bool NotEmpty(std::string_view flag, std::string_view v, std::string& error) {
  if (!v.empty()) return true;
  error = std::string(flag) + " needs a name, got an empty one";
  return false;
}

}  // namespace

const char* PlatformName(engine::Platform p) {
  for (const PlatformNameOf& named : PLATFORMS)
    if (named.platform == p) return named.name.data();
  return "desktop";
}

const char* UsageText() {
  return "usage: pucco [flags]\n"
         "  --lang CODE            language of the texts (ja, en, es, pt, fr, ...)\n"
         "  --screen WxH           logical screen size (default 1080x1920)\n"
         "  --data-dir DIR         folder of the saved game\n"
         "  --art DIR              folder of your own art, used before the built-in pack\n"
         "  --seed N               seed of the random generator\n"
         "  --platform NAME        desktop, android or ios\n"
         "  --eea                  as a phone (android or ios), the player is in the EEA\n"
         "  --headless --script F  run without a window, one command a line from F (- for stdin)\n"
         "  --autoplay             the game plays itself (a demo in a window, full speed with --headless)\n"
         "  --until PATH==VALUE    end the autoplay once the state holds this, and print the state\n"
         "  --renderer NAME        software or accelerated (default: the cheapest for the machine)\n"
         "  --record FILE          write the session into FILE as a script that replays it\n"
         "  --replay FILE          run a recording headless, with the flags it was made with\n"
         "  --help                 this text\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--script") {
      if (!value(v) || !NotEmpty(flag, v, error)) return false;
      o.script = v;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--until") {
      if (!value(v)) return false;
      if (!StateCondition::Parse(v, error)) {
        error = "--until: " + error;
        return false;
      }
      o.until = v;
    } else if (flag == "--lang") {
      if (!value(v)) return false;
      if (!ParseLang(v)) {
        error = "--lang: not a language code: " + engine::Quoted(v);
        return false;
      }
      o.lang = v;
    } else if (flag == "--screen") {
      if (!value(v)) return false;
      if (!ParseScreen(v, o.screen_width, o.screen_height)) {
        error = "--screen: expected WIDTHxHEIGHT between 64 and 8192, got " + engine::Quoted(v);
        return false;
      }
    } else if (flag == "--data-dir") {
      if (!value(v) || !NotEmpty(flag, v, error)) return false;
      o.data_dir = v;
    } else if (flag == "--art") {
      if (!value(v) || !NotEmpty(flag, v, error)) return false;
      // A mistyped folder would silently leave the built-in pack in place of the player's art.
      std::error_code ec;
      if (!std::filesystem::is_directory(v, ec)) {
        error = "--art: no folder " + engine::Quoted(v);
        return false;
      }
      o.art_dir = v;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed: not a whole number from 0 to 4294967295: " + engine::Quoted(v);
        return false;
      }
      o.seed_set = true;
    } else if (flag == "--eea") {
      o.eea = true;
    } else if (flag == "--platform") {
      if (!value(v)) return false;
      const auto* named = std::find_if(std::begin(PLATFORMS), std::end(PLATFORMS),
                                       [&](const PlatformNameOf& p) { return p.name == v; });
      if (named == std::end(PLATFORMS)) {
        error = "--platform: expected desktop, android or ios, got " + engine::Quoted(v);
        return false;
      }
      o.platform = named->platform;
    } else if (flag == "--renderer") {
      if (!value(v)) return false;
      if (!engine::ParseRendererChoice(std::string(v), o.renderer)) {
        error = "--renderer: expected software or accelerated, got " + engine::Quoted(v);
        return false;
      }
    } else if (flag == "--record") {
      if (!value(v) || !NotEmpty(flag, v, error)) return false;
      o.record = v;
    } else if (flag == "--replay") {
      if (!value(v) || !NotEmpty(flag, v, error)) return false;
      o.replay = v;
    } else {
      error = "unknown flag: " + engine::Quoted(flag) + " (see --help)";
      return false;
    }
  }
  if (o.autoplay && !o.script.empty()) {
    error = "--autoplay and --script exclude each other";
    return false;
  }
  if (!o.until.empty() && !o.autoplay) {
    error = "--until runs only with --autoplay";
    return false;
  }
  if (o.headless && o.script.empty() && o.replay.empty() && !o.autoplay && !o.help) {
    error = "--headless needs --script FILE (or - for standard input) or --autoplay";
    return false;
  }
  // Only a phone's bridge asks the activity; the desktop's would never hear the answer.
  if (o.eea && o.platform == engine::Platform::Desktop) {
    error = "--eea needs --platform android or ios";
    return false;
  }
  if (!o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.autoplay)) {
    error = "--replay runs its recording alone: no --script, --record or --autoplay beside it";
    return false;
  }
  if (!o.record.empty() && o.autoplay) {
    error = "--record records a player's session, not --autoplay";
    return false;
  }
  if (!o.script.empty() && !o.headless) {
    error = "--script runs only with --headless";
    return false;
  }
  return true;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pucco";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pucco";
  return "pucco-data";
}

}  // namespace app
