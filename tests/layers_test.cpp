// The layers of the tree, read from every include of engine/, game/ and app/: a file includes its
// own layer and those its row of LAYERS names, and a library's headers only where it is linked
// (CMakeLists.txt gives each layer the same edges). Tests, benchmarks and tools include anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view CORE = "engine/core", DEVICE = "engine/device", RENDER = "engine/render",
                           PHYSICS = "engine/physics", AUDIO = "engine/audio", STORE = "engine/store",
                           RESOURCES = "engine/resources", HOST = "engine/host", SDL = "engine/sdl",
                           WEB = "engine/web", GAME = "game", APP = "app";

struct Layer {
  std::string_view name;
  std::vector<std::string_view> may_include;  // besides itself
};

// Core is under everything; the interfaces above it only where the tree needs it; the host, the
// backends and the game over the interfaces; backends chosen only by app/.
const Layer LAYERS[] = {
    {CORE, {}},
    {DEVICE, {CORE}},
    {RENDER, {CORE, DEVICE}},  // the screen's size
    {PHYSICS, {CORE}},
    {AUDIO, {CORE}},
    {STORE, {CORE}},
    {RESOURCES, {CORE, DEVICE, RENDER, AUDIO}},  // files, textures and clips
    {HOST, {CORE, DEVICE, RENDER, PHYSICS, AUDIO, STORE, RESOURCES}},
    {SDL, {CORE, DEVICE, RENDER, PHYSICS, AUDIO, STORE, RESOURCES}},
    {WEB, {CORE, DEVICE, RENDER, PHYSICS, AUDIO, STORE, RESOURCES, SDL}},
    {GAME, {CORE, DEVICE, RENDER, PHYSICS, AUDIO, STORE, RESOURCES}},
    {APP, {CORE, DEVICE, RENDER, PHYSICS, AUDIO, STORE, RESOURCES, HOST, SDL, WEB, GAME}},
};

struct Library {
  std::string_view header;  // how its headers' names start
  std::vector<std::string_view> layers;
};

const Library LIBRARIES[] = {
    {"SDL", {SDL, WEB, APP}},
    {"emscripten", {SDL, WEB, APP}},
    {"png.h", {SDL}},
    {"vorbis/", {SDL}},
    {"sqlite3.h", {STORE}},
    {"nlohmann/", {RESOURCES, APP}},
};

// engine/X for engine code, game and app whole; empty for anything else.
std::string LayerOf(std::string_view path) {
  const size_t first = path.find('/');
  if (first == std::string_view::npos) return {};
  const std::string_view top = path.substr(0, first);
  if (top == GAME || top == APP) return std::string(top);
  if (top != "engine") return {};
  const size_t second = path.find('/', first + 1);
  return second == std::string_view::npos ? std::string() : std::string(path.substr(0, second));
}

const Layer* Find(std::string_view name) {
  for (const Layer& layer : LAYERS)
    if (layer.name == name) return &layer;
  return nullptr;
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// One line for each include that crosses a layer: "FILE:LINE: rule".
std::vector<std::string> Crossings(const fs::path& root) {
  static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> out;
  for (std::string_view top : {"engine", "game", "app"}) {
    if (!fs::exists(root / top)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::string layer = LayerOf(file);
      const Layer* row = Find(layer);
      if (!row) {
        out.push_back(file + ":1: " + layer + " is no layer of the table");
        continue;
      }
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, INCLUDE)) continue;
        const std::string header = m[2];
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (m[1] == "<") {
          for (const Library& lib : LIBRARIES)
            if (header.starts_with(lib.header) && !Contains(lib.layers, layer))
              out.push_back(where + "<" + header + "> may not be included by " + layer);
          continue;
        }
        const std::string target = LayerOf(header);
        if (target.empty()) out.push_back(where + "\"" + header + "\" is in no layer");
        else if (target != layer && !Contains(row->may_include, target))
          out.push_back(where + layer + " may not include " + target + " (\"" + header + "\")");
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Layers, NoIncludeOfTheTreeCrossesALayer) {
  const fs::path root = fs::path(__FILE__).parent_path().parent_path();
  ASSERT_TRUE(fs::exists(root / "engine/core/scene.h")) << root;
  const std::vector<std::string> crossings = Crossings(root);
  EXPECT_TRUE(crossings.empty()) << Lines(crossings);
}

// The same reading on a small tree with one fault of each kind beside allowed includes.
TEST(Layers, EachKindOfCrossingIsNamedWithItsFileLineAndRule) {
  const TempDir dir;
  const fs::path& root = dir.path;
  struct File {
    const char* path;
    const char* text;
  };
  const File FILES[] = {
      {"engine/core/scene.h", "#pragma once\n#include <vector>\n#include \"engine/render/camera.h\"\n"},
      {"engine/render/camera.cpp", "#include \"engine/core/scene.h\"\n#include <sqlite3.h>\n"},
      {"engine/resources/data.cpp", "#include \"engine/render/texture.h\"\n#include <nlohmann/json.hpp>\n"},
      {"engine/extra/thing.cpp", "#include \"engine/core/scene.h\"\n"},
      {"game/flow/main.cpp",
       "#include \"engine/store/preference_store.h\"\n  #  include \"engine/sdl/sdl_window.h\"\n"
       "#include <SDL.h>\n#include \"engine/host/host.h\"\n"},
      {"app/main.cpp", "#include \"engine/sdl/sdl_window.h\"\n#include <SDL.h>\n#include \"tests/support/files.h\"\n"},
      {"engine/sdl/notes.txt", "#include \"game/state/data.h\"\n"},
  };
  for (const File& f : FILES) {
    fs::create_directories((root / f.path).parent_path());
    std::ofstream(root / f.path) << f.text;
  }
  const std::vector<std::string> expected = {
      "app/main.cpp:3: \"tests/support/files.h\" is in no layer",
      "engine/core/scene.h:3: engine/core may not include engine/render (\"engine/render/camera.h\")",
      "engine/extra/thing.cpp:1: engine/extra is no layer of the table",
      "engine/render/camera.cpp:2: <sqlite3.h> may not be included by engine/render",
      "game/flow/main.cpp:2: game may not include engine/sdl (\"engine/sdl/sdl_window.h\")",
      "game/flow/main.cpp:3: <SDL.h> may not be included by game",
      "game/flow/main.cpp:4: game may not include engine/host (\"engine/host/host.h\")",
  };
  EXPECT_EQ(Lines(Crossings(root)), Lines(expected));
}

}  // namespace
}  // namespace test
