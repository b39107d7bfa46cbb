#pragma once
// The saved game in the browser: FOLDER lives on IndexedDB. storage.js mounts it, takes the
// one-tab lock and loads it before main runs; this writes it back after the frames that changed it.
namespace engine {

class PreferenceStore;

class WebStorage {
 public:
  static constexpr const char* FOLDER = "/save";

  // The store whose every written save should reach IndexedDB; writes the folder back at once,
  // as opening it may have made a new file or moved a damaged one aside.
  static void Watch(const PreferenceStore& store);
  // After each frame: writes the folder back when the store wrote a save since the last look,
  // so the commits of one frame are one write. Told by the store, not by file times: the
  // browser's file system keeps those in whole seconds.
  static void AfterFrame();
  // Writes the folder back now; a write already under way is followed by another.
  static void Flush();
  // Writes the folder back, then reloads the page (the game's quit starts a new game).
  static void FlushAndReload();

 private:
  static inline const PreferenceStore* store_ = nullptr;
  static inline unsigned long long written_saves_ = 0;  // the store's count at the last write
};

}  // namespace engine
