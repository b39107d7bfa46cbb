#pragma once
// The preference store: ints and strings by key, delete, explicit save.
// A change is durable once Save returns; an unsaved change is gone after a crash.
// Keys and values are views, so that a write of a made key or value allocates nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(std::string_view key) = 0;             // 0 when absent
  virtual std::string GetString(std::string_view key) = 0;  // "" when absent
  virtual bool HasKey(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Save() = 0;
  // Every key with its value as text, sorted by key (automation and tests).
  virtual std::vector<std::pair<std::string, std::string>> Dump() = 0;
  // A store fault was reported and has not cleared: what was written since may not be on disk.
  virtual bool Failing() const { return false; }
  // A fault keeps changes that were saved out of every file: a game that ends now loses them.
  virtual bool HoldsUnsaved() const { return false; }
  // How many saves so far changed the stored files (a commit that wrote something, a file made
  // again); a save that failed or wrote nothing leaves it. A backend that keeps a copy of the
  // data folder elsewhere (the browser's) copies it whenever this moves.
  virtual unsigned long long WrittenSaves() const { return 0; }
};

// The store of the running game process. Inside a frame, Save only asks for a commit: the
// host makes the frame's saves one commit after its hooks and sequences (CommitFrame), before
// the frame is shown, so a meal costs one flush and a kill loses nothing the player saw saved.
// Outside a frame (start-up, automation, exit) Save commits at once.
class Prefs {
 public:
  static void Use(PreferenceStore* store) {
    store_ = store;
    in_frame_ = save_asked_ = false;
  }
  static PreferenceStore* store() { return store_; }
  static int GetInt(std::string_view key) { return store_ ? store_->GetInt(key) : 0; }
  static std::string GetString(std::string_view key) { return store_ ? store_->GetString(key) : std::string(); }
  static bool HasKey(std::string_view key) { return store_ && store_->HasKey(key); }
  static void SetInt(std::string_view key, int v) { if (store_) store_->SetInt(key, v); }
  static void SetString(std::string_view key, std::string_view v) { if (store_) store_->SetString(key, v); }
  static void DeleteKey(std::string_view key) { if (store_) store_->DeleteKey(key); }
  static void Save() {
    if (in_frame_) save_asked_ = true;
    else if (store_) store_->Save();
  }
  // The host's frame: from BeginFrame to EndFrame, saves wait for CommitFrame.
  static void BeginFrame() { in_frame_ = true; }
  static void EndFrame() {
    CommitFrame();
    in_frame_ = false;
  }
  // One commit for the saves asked since the last one; writes no Save followed stay pending.
  static void CommitFrame() {
    if (!save_asked_) return;
    save_asked_ = false;
    if (store_) store_->Save();
  }

 private:
  static inline PreferenceStore* store_ = nullptr;
  static inline bool in_frame_ = false, save_asked_ = false;
};

}  // namespace engine
