#pragma once
// Desktop device services that come from SDL: the user's language and the browser.
#include <string>

namespace engine {

class SdlDesktop {
 public:
  // Two-letter code of the user's first preferred language; "" when the system names none.
  static std::string SystemLanguage();
  // "pt_BR.UTF-8" and "pt-BR" give "pt"; "C", "POSIX", three-letter codes and null give "".
  static std::string LanguageOf(const char* locale);
  // Opens `url` in the default browser; fits Device::url_opener.
  static void OpenUrl(const std::string& url);
};

}  // namespace engine
