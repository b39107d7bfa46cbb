#include "app/recording/replay.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/quoted.h"

namespace app {
namespace {

// The flags that shape a game: the only ones a header may set. A folder named by someone
// else's recording (a data folder above all) is never taken from it.
struct HeaderFlag {
  std::string_view name;
  bool takes_value;
};
constexpr HeaderFlag HEADER_FLAGS[] = {
    {"--seed", true}, {"--lang", true}, {"--screen", true}, {"--platform", true}, {"--eea", false}};

// The "# --flag value" lines of the leading comments, as words of a command line.
bool ReadHeader(const std::string& file, std::vector<std::string>& args, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return error = "--replay: " + engine::Quoted(file) + " is a folder", false;
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return error = "--replay: cannot read " + engine::Quoted(file), false;
  if (line.rfind(Replay::SIGNATURE, 0) != 0)
    return error = "--replay: " + engine::Quoted(file) + " is not a recording (it does not begin with \"" +
                   Replay::SIGNATURE + "\")",
           false;
  while (std::getline(in, line) && !line.empty() && line[0] == '#') {
    if (line.back() == '\r') line.pop_back();  // edited where lines end in CR LF
    if (line.rfind("# --", 0) != 0) continue;
    const size_t space = line.find(' ', 2);
    std::string flag = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    const auto* known = std::find_if(std::begin(HEADER_FLAGS), std::end(HEADER_FLAGS),
                                     [&](const HeaderFlag& f) { return f.name == flag; });
    if (known == std::end(HEADER_FLAGS)) return error = "--replay: a recording may not set " + engine::Quoted(flag), false;
    if (known->takes_value != (space != std::string::npos))
      return error = "--replay: the header gives " + flag + (known->takes_value ? " no value" : " a value"), false;
    args.push_back(flag);
    if (known->takes_value) args.push_back(line.substr(space + 1));
  }
  return true;
}

}  // namespace

std::unique_ptr<Replay> Replay::Prepare(int argc, char** argv, Options& options, std::string& error) {
  std::vector<std::string> args{argv[0]};
  if (!ReadHeader(options.replay, args, error)) return nullptr;
  // The command line comes after the header, so its flags win.
  args.insert(args.end(), argv + 1, argv + argc);
  std::vector<char*> words;
  for (std::string& a : args) words.push_back(a.data());
  Options parsed;
  if (!ParseOptions(static_cast<int>(words.size()), words.data(), parsed, error)) return nullptr;
  parsed.headless = true;
  parsed.script = parsed.replay;

  std::unique_ptr<Replay> replay(new Replay());
  std::error_code ec;
  if (parsed.data_dir.empty()) {
    std::string name = (std::filesystem::temp_directory_path(ec) / "pucco-replay-XXXXXX").string();
    if (!mkdtemp(name.data())) return error = "--replay: cannot make a scratch folder " + engine::Quoted(name), nullptr;
    replay->scratch_ = parsed.data_dir = name;
  } else if (std::filesystem::exists(parsed.data_dir + "/prefs.db", ec)) {
    // The recording begins by writing its own saved game over whatever is there.
    error = "--replay: " + engine::Quoted(parsed.data_dir) + " holds a saved game; give an empty folder";
    return nullptr;
  }
  options = std::move(parsed);
  return replay;
}

Replay::~Replay() {
  std::error_code ec;
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

}  // namespace app
