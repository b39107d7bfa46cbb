#include "engine/sdl/sdl_desktop.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/device/device.h"

namespace engine {

std::string SdlDesktop::LanguageOf(const char* locale) {
  if (!locale) return {};
  // "C" and "POSIX" name no language.
  std::string code = Device::LanguageOf(locale);
  return code.size() == 2 ? code : std::string();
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
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write("url: cannot open '" + Escaped(url, PATH_BYTES) + "': " + SDL_GetError());
}

}  // namespace engine
