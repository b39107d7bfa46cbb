#include "engine/web/web_storage.h"

#include <emscripten.h>

namespace engine {
namespace {

// Both live in storage.js, which keeps one write to IndexedDB under way at a time.
EM_JS(void, FlushToIndexedDb, (int reload_after), {
  Module.pucco.storage.flush(reload_after ? function() { location.reload(); } : null);
});

bool Changed(const struct stat& a, const struct stat& b) {
  return a.st_ino != b.st_ino || a.st_size != b.st_size || a.st_mtim.tv_sec != b.st_mtim.tv_sec ||
         a.st_mtim.tv_nsec != b.st_mtim.tv_nsec;
}

}  // namespace

void WebStorage::Watch(const std::string& path) {
  if (watched_.empty()) watched_.push_back({FOLDER, {}});
  watched_.push_back({path, {}});
  for (Watched& w : watched_) stat(w.path.c_str(), &w.last);
}

void WebStorage::AfterFrame() {
  bool changed = false;
  for (Watched& w : watched_) {
    struct stat now {};
    stat(w.path.c_str(), &now);
    if (Changed(now, w.last)) changed = true;
    w.last = now;
  }
  if (changed) Flush();
}

void WebStorage::Flush() { FlushToIndexedDb(0); }

void WebStorage::FlushAndReload() { FlushToIndexedDb(1); }

}  // namespace engine
