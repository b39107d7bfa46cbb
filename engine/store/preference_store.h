#pragma once
// The preference store: ints and strings by key, delete, explicit save.
// A change is durable once Save returns; an unsaved change is gone after a crash.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key) = 0;             // 0 when absent
  virtual std::string GetString(const std::string& key) = 0;  // "" when absent
  virtual bool HasKey(const std::string& key) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Save() = 0;
  // Every key with its value as text, sorted by key (automation and tests).
  virtual std::vector<std::pair<std::string, std::string>> Dump() = 0;
};

// The store of the running game process.
class Prefs {
 public:
  static void Use(PreferenceStore* store) { store_ = store; }
  static PreferenceStore* store() { return store_; }
  static int GetInt(const std::string& key) { return store_ ? store_->GetInt(key) : 0; }
  static std::string GetString(const std::string& key) { return store_ ? store_->GetString(key) : std::string(); }
  static bool HasKey(const std::string& key) { return store_ && store_->HasKey(key); }
  static void SetInt(const std::string& key, int v) { if (store_) store_->SetInt(key, v); }
  static void SetString(const std::string& key, const std::string& v) { if (store_) store_->SetString(key, v); }
  static void DeleteKey(const std::string& key) { if (store_) store_->DeleteKey(key); }
  static void Save() { if (store_) store_->Save(); }

 private:
  static inline PreferenceStore* store_ = nullptr;
};

}  // namespace engine
