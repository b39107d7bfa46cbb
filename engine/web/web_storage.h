#pragma once
// The saved game in the browser: FOLDER lives on IndexedDB. storage.js mounts it, takes the
// one-tab lock and loads it before main runs; this writes it back after the frames that changed it.
#include <string>
#include <vector>

#include <sys/stat.h>

namespace engine {

class WebStorage {
 public:
  static constexpr const char* FOLDER = "/save";

  // A file whose every change should reach IndexedDB (the preference store's).
  static void Watch(const std::string& path);
  // After each frame: writes the folder back when a watched file or the folder's entries changed,
  // so the commits of one frame are one write.
  static void AfterFrame();
  // Writes the folder back now; a write already under way is followed by another.
  static void Flush();
  // Writes the folder back, then reloads the page (the game's quit starts a new game).
  static void FlushAndReload();

 private:
  struct Watched {
    std::string path;
    struct stat last {};
  };
  static inline std::vector<Watched> watched_;
};

}  // namespace engine
