#include "engine/web/web_packs.h"

#include <emscripten.h>

#include <string>

#include "engine/resources/resources.h"

namespace engine {
namespace {

// All three live in packs.js and the page.
EM_JS(int, PageSaysOnItsWay, (const char* file), {
  return Module.pucco.packs.onItsWay(UTF8ToString(file)) ? 1 : 0;
});
EM_JS(void, PageStartsLaterPacks, (), { Module.pucco.packs.startLater(); });
EM_JS(void, PageShowsWaiting, (int waiting), {
  if (Module.pucco.waiting) Module.pucco.waiting(Boolean(waiting));
});

}  // namespace

void WebPacks::Install() {
  Resources::SetPendingCheck([](const std::string& file) { return PageSaysOnItsWay(file.c_str()) != 0; });
}

void WebPacks::StartLater() { PageStartsLaterPacks(); }

void WebPacks::ShowWaiting(bool waiting) {
  if (waiting == shown_) return;
  shown_ = waiting;
  PageShowsWaiting(waiting ? 1 : 0);
}

}  // namespace engine

// A pack landed (or failed for good): the store looks at its pending pictures again.
extern "C" EMSCRIPTEN_KEEPALIVE void pucco_packs_arrived() { engine::Resources::Arrived(); }
// Pictures held by a screen and still on their way: while there are any, the page's sign covers it.
extern "C" EMSCRIPTEN_KEEPALIVE int pucco_pending_held() { return static_cast<int>(engine::Resources::PendingHeld()); }
