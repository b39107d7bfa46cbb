/*
 * Looks up each path the catalog lists for a language under the single root PUCCO_TEST_RES and
 * gathers that language's misses into one failure message.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "game/assets/textures.h"

// The generated default pack must hold every image the catalog can ask for.
TEST(ArtPack, HoldsEveryCatalogPathInEveryLanguage) {
  const auto saved = engine::Resources::roots();
  engine::Resources::SetRoots({PUCCO_TEST_RES});
  for (const char* lang : {"", "_en", "_es"}) {
    std::string missing;
    int count = 0;
    for (const std::string& path : game::Textures::AllPaths(lang)) {
      if (!engine::Resources::Resolve(path, ".png").empty()) continue;
      ++count;
      missing += "\n  " + (path.empty() ? std::string("(empty path)") : path);
    }
    EXPECT_EQ(count, 0) << "language suffix \"" << lang << "\" misses in " << PUCCO_TEST_RES << ":" << missing;
  }
  // EXPECT_EQ does not end the test, so the global roots are put back even when images are
  // missing.
  engine::Resources::SetRoots(saved);
}
