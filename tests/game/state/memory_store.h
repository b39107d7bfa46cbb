#pragma once
// A preference store in memory that keeps every write, delete and save in order.
#include <map>
#include <string>
#include <vector>

#include "engine/store/preference_store.h"

namespace test {

class MemoryStore final : public engine::PreferenceStore {
 public:
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  // "KEY=value" per write, "-KEY" per delete, "save" per save.
  std::vector<std::string> ops;
  int saves = 0;

  int GetInt(const std::string& key) override {
    auto it = ints.find(key);
    return it == ints.end() ? 0 : it->second;
  }
  std::string GetString(const std::string& key) override {
    auto it = strings.find(key);
    return it == strings.end() ? std::string() : it->second;
  }
  bool HasKey(const std::string& key) override { return ints.count(key) || strings.count(key); }
  void SetInt(const std::string& key, int value) override {
    strings.erase(key);
    ints[key] = value;
    ops.push_back(key + "=" + std::to_string(value));
  }
  void SetString(const std::string& key, const std::string& value) override {
    ints.erase(key);
    strings[key] = value;
    ops.push_back(key + "=" + value);
  }
  void DeleteKey(const std::string& key) override {
    ints.erase(key);
    strings.erase(key);
    ops.push_back("-" + key);
  }
  void Save() override {
    ++saves;
    ops.push_back("save");
  }
  std::vector<std::pair<std::string, std::string>> Dump() override {
    std::map<std::string, std::string> all(strings.begin(), strings.end());
    for (auto& [k, v] : ints) all[k] = std::to_string(v);
    return {all.begin(), all.end()};
  }
};

}  // namespace test
