#include "game/assets/textures.h"

namespace game {

std::span<const Textures::Slot> Textures::Slots() {
  using T = Textures;
#define GAME_TEXTURE_ROW(name) {#name, &T::name},
#define GAME_SPRITE_ROW(name) {#name, nullptr, &T::name},
#define GAME_TEXTURES_ROW(name, count) {#name, T::name.data(), nullptr, T::name.size()},
  static const Slot slots[] = {GAME_TEXTURE_SLOTS(GAME_TEXTURE_ROW, GAME_SPRITE_ROW, GAME_TEXTURES_ROW)};
#undef GAME_TEXTURE_ROW
#undef GAME_SPRITE_ROW
#undef GAME_TEXTURES_ROW
  return slots;
}

}  // namespace game
