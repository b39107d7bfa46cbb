#pragma once
// Device services of the page the game runs in.
#include <string>

namespace engine {

class WebPage {
 public:
  // Opens `url` in a new tab, without giving it a handle on this page; fits Device::url_opener.
  static void OpenUrl(const std::string& url);
};

}  // namespace engine
