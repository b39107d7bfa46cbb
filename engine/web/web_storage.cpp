#include "engine/web/web_storage.h"

#include <emscripten.h>

#include "engine/store/preference_store.h"

namespace engine {
namespace {

// Both live in storage.js, which keeps one write to IndexedDB under way at a time.
EM_JS(void, FlushToIndexedDb, (int reload_after), {
  Module.pucco.storage.flush(reload_after ? function() { location.reload(); } : null);
});

}  // namespace

void WebStorage::Watch(const PreferenceStore& store) {
  store_ = &store;
  written_saves_ = store.WrittenSaves();
  Flush();
}

void WebStorage::AfterFrame() {
  if (!store_ || store_->WrittenSaves() == written_saves_) return;
  written_saves_ = store_->WrittenSaves();
  Flush();
}

void WebStorage::Flush() { FlushToIndexedDb(0); }

void WebStorage::FlushAndReload() { FlushToIndexedDb(1); }

}  // namespace engine
