#include "engine/web/web_page.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The tap that asked for it is recent enough for the browser to allow a new tab. The new tab
// loses its handle on this page; 0 when a pop-up blocker refused it.
EM_JS(int, OpenInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), '_blank');
  if (tab) tab.opener = null;
  return tab ? 1 : 0;
});

}  // namespace

void WebPage::OpenUrl(const std::string& url) {
  if (!OpenInNewTab(url.c_str())) Log::Write("url: the browser did not open a new tab for '" + url + "'");
}

}  // namespace engine
