#pragma once
// A resource root of tiny PNG files for the catalog's paths, with the catalog,
// the store and the game state fresh for every test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "engine/resources/resources.h"
#include "game/assets/textures.h"
#include "game/state/data.h"
#include "tests/support/files.h"

namespace test {

inline constexpr const char* LANGUAGES[] = {"", "_en", "_es"};

using SlotRef = std::variant<const game::TextureSlot*, const game::SpriteSlot*>;

// The path a slot was loaded from, or "null" when it is empty.
inline std::string PathOf(const game::TextureSlot& t) { return t ? t->path : "null"; }
inline std::string PathOf(const game::SpriteSlot& s) { return s ? PathOf(s->texture) : "null"; }
inline std::string PathOf(SlotRef slot) {
  return std::visit([](auto* s) { return PathOf(*s); }, slot);
}

class Catalog : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    engine::Resources::SetRoots({root.path.string()});
  }
  void TearDown() override {
    Fresh();
    engine::Resources::SetRoots({});
  }
  static void Fresh() {
    game::Textures::Reset();
    game::Data::Reset();
    engine::Resources::Reset();
  }
  void Add(const std::string& path) { WritePng(root.path / (path + ".png"), 1, 1); }
  // Every image the catalog can ask for in any language, except `missing`.
  void AddPack(const std::set<std::string>& missing = {}) {
    std::set<std::string> paths;
    for (const char* lang : LANGUAGES)
      for (std::string& p : game::Textures::AllPaths(lang)) paths.insert(std::move(p));
    for (const std::string& p : paths)
      if (!missing.count(p)) Add(p);
  }
  TempDir root;
};

}  // namespace test
