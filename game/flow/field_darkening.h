#pragma once
// How the field's backdrop darkens before a level-up's new form and before a
// question: three greys, each held for its seconds of game time.
#include <array>

namespace game {

struct FieldTint {
  float grey;
  float seconds;
};

inline constexpr std::array<FieldTint, 3> FIELD_DARKENING = {{{0.8f, 0.1f}, {0.6f, 0.1f}, {0.4f, 2}}};

}  // namespace game
