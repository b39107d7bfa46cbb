#pragma once
// The keys of the automation script (`key`, `event key`) by the names a script spells them.
#include <string_view>

#include "engine/core/input.h"

namespace app {

struct ScriptKey {
  std::string_view name;
  engine::Key key;
};
constexpr ScriptKey SCRIPT_KEYS[] = {{"escape", engine::Key::Escape}, {"space", engine::Key::Space}};

// Null when the script names no such key.
inline const ScriptKey* FindScriptKey(std::string_view name) {
  for (const ScriptKey& k : SCRIPT_KEYS)
    if (k.name == name) return &k;
  return nullptr;
}

inline std::string_view ScriptKeyName(engine::Key key) {
  for (const ScriptKey& k : SCRIPT_KEYS)
    if (k.key == key) return k.name;
  return "?";
}

}  // namespace app
