// `--lang` in the forms people write it: with a region, with an underscore, in capitals.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/device.h"
#include "game/state/data.h"
#include "tests/support/game_fixture.h"

namespace {

using game::Data;

class Language : public test::GameFixture {
 protected:
  // The device keeps pointing at this fixture's stand-ins once the game has gone; later tests
  // must not reach them.
  ~Language() override {
    game.reset();
    engine::Device::clock = nullptr;
    engine::Device::native_activity = nullptr;
    engine::Device::share_sheet = nullptr;
  }
  struct Texts {
    std::string prefix, share;
  };
  Texts StartIn(const std::string& lang) {
    game.reset();
    options.lang = lang;
    Start();
    return {Data::prefix, Data::GetTweetStr()};
  }
};

TEST_F(Language, ARegionOrCapitalsReadAsThePrimaryLanguage) {
  const struct {
    const char* given;
    const char* language;
    const char* prefix;
  } cases[] = {
      {"pt-BR", "pt", "_es"}, {"es_ES", "es", "_es"}, {"PT", "pt", "_es"}, {"ja-JP", "ja", ""},
      {"JA", "ja", ""},       {"En-GB", "en", "_en"}, {"fr_CA", "fr", "_en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const Texts plain = StartIn(c.language);
    ASSERT_EQ(plain.prefix, c.prefix);
    const Texts given = StartIn(c.given);
    EXPECT_EQ(given.prefix, plain.prefix) << "picture suffix";
    EXPECT_EQ(given.share, plain.share) << "share text";
  }
}

}  // namespace
