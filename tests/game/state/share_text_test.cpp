/*
 * Checks the text offered for sharing: its wording and store link by system language, what is left
 * when the store settings are missing, and the links made from the resource pack under test.
 * Language and resource roots are set before Data is initialised.
 */
#include <string>

#include "tests/game/state/data_fixture.h"

namespace test {
namespace {

using game::Data;
using DataShareText = DataTest;

std::string Link(const std::string& hl) {
  return std::string(TEST_STORE_HOST) + "/store/apps/details?id=" + TEST_PACKAGE_ID + "&hl=" + hl;
}

TEST_F(DataShareText, TextFollowsTheSystemLanguage) {
  // Japanese and French both link to the English page; Spanish and Portuguese have their own.
  const struct {
    const char* language;
    std::string text;
  } cases[] = {
      {"ja", "Androidアプリ [ゾルベニ] " + Link("en") + " #zorbenijp"},
      {"en", "Zorbeny! " + Link("en") + " #zorbenyrise"},
      {"es", "Zorbeny! " + Link("es") + " #zorbenyrise"},
      {"pt", "Zorbeny! " + Link("pt") + " #zorbenyrise"},
      {"fr", "Zorbeny! " + Link("en") + " #zorbenyrise"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Data::Reset();
    Start(c.language);
    EXPECT_EQ(Data::GetTweetStr(), c.text);
    // Asking for the text also logs it, as the newest line.
    EXPECT_EQ(engine::Log::Recent().back(), c.text);
  }
}

TEST_F(DataShareText, MissingStoreConfigLeavesTheLinkOutAndSaysSo) {
  engine::Resources::SetRoots({(res.path / "nothing-here").string()});
  Data::Init();
  EXPECT_EQ(LogLinesWith("lacks store_host or package_id").size(), 1u);
  // Both spaces around the link stay when it is left out.
  EXPECT_EQ(Data::GetTweetStr(), "Androidアプリ [ゾルベニ]  #zorbenijp");
}

TEST_F(DataShareText, BuiltPackNamesAStorePage) {
  engine::Resources::SetRoots({PUCCO_TEST_RES});
  engine::Device::language = "en";
  Data::Init();
  EXPECT_TRUE(LogLinesWith("store_host").empty());
  EXPECT_EQ(Data::LINK_ANDROID_EN.rfind("https://", 0), 0u);
  EXPECT_NE(Data::LINK_ANDROID_PT.find("/store/apps/details?id="), std::string::npos);
  EXPECT_TRUE(Data::LINK_ANDROID_PT.ends_with("&hl=pt"));
}

}  // namespace
}  // namespace test
