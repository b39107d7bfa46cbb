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

  int GetInt(std::string_view key) override {
    auto it = ints.find(std::string(key));
    return it == ints.end() ? 0 : it->second;
  }
  std::string GetString(std::string_view key) override {
    auto it = strings.find(std::string(key));
    return it == strings.end() ? std::string() : it->second;
  }
  bool HasKey(std::string_view key) override { return ints.count(std::string(key)) || strings.count(std::string(key)); }
  void SetInt(std::string_view view, int value) override {
    const std::string key(view);
    strings.erase(key);
    ints[key] = value;
    ops.push_back(key + "=" + std::to_string(value));
  }
  void SetString(std::string_view view, std::string_view value) override {
    const std::string key(view);
    ints.erase(key);
    strings[key] = value;
    ops.push_back(key + "=" + std::string(value));
  }
  void DeleteKey(std::string_view view) override {
    const std::string key(view);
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
