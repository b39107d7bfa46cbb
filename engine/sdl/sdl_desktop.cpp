#include "engine/sdl/sdl_desktop.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

std::string SdlDesktop::LanguageOf(const char* locale) {
  if (!locale) return {};
  std::string code;
  for (const char* c = locale; std::isalpha(static_cast<unsigned char>(*c)); ++c)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  if (code.size() != 2) return {};
  return code;
}

std::string SdlDesktop::SystemLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = LanguageOf(l->language);
    SDL_free(locales);
  }
  return code.empty() ? LanguageOf(std::getenv("LANG")) : code;
}

void SdlDesktop::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write("url: cannot open '" + url + "': " + SDL_GetError());
}

}  // namespace engine
