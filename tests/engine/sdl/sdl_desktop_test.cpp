#include "engine/sdl/sdl_desktop.h"

#include <gtest/gtest.h>

#include "tests/engine/sdl/scoped_env.h"

namespace engine {
namespace {

TEST(SdlDesktop, LanguageOfLocaleNames) {
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {{"en", "en"},       {"ja_JP.UTF-8", "ja"}, {"pt-BR", "pt"},
                        {"FR_fr", "fr"},    {"C", ""},             {"POSIX", ""},
                        {"C.UTF-8", ""},    {"fil_PH", ""},        {"", ""},
                        {nullptr, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(SdlDesktop::LanguageOf(c.locale), c.code) << (c.locale ? c.locale : "null");
}

TEST(SdlDesktop, SystemLanguageFollowsTheEnvironment) {
  ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
  {
    ScopedEnv lang("LANG", "es_ES.UTF-8");
    EXPECT_EQ(SdlDesktop::SystemLanguage(), "es");
  }
  ScopedEnv lang("LANG", "C");
  EXPECT_EQ(SdlDesktop::SystemLanguage(), "");
}

}  // namespace
}  // namespace engine
