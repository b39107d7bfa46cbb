#pragma once
// Catalog of every image the game shows. Each image lives in a static slot the
// GUI pass and the creatures read directly; screens and situations fill their
// group when they begin and empty it when they end.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "game/assets/texture_slot_list.h"

namespace game {

using TextureSlot = std::shared_ptr<engine::Texture>;
using SpriteSlot = std::shared_ptr<engine::Sprite>;

class Textures {
 public:
  static constexpr int FORM_COUNT = 20;
  using SeNames = std::array<std::string_view, FORM_COUNT>;

  // One entry of the slot registry: a texture or a sprite slot, or `count` of them side by side.
  struct Slot {
    std::string_view name;
    TextureSlot* texture = nullptr;
    SpriteSlot* sprite = nullptr;
    std::size_t count = 1;
  };

  // The slots themselves, one static member each (texture_slot_list.h).
#define GAME_DECLARE_TEXTURE(name) static inline TextureSlot name;
#define GAME_DECLARE_SPRITE(name) static inline SpriteSlot name;
#define GAME_DECLARE_TEXTURES(name, count) static inline std::array<TextureSlot, count> name;
  GAME_TEXTURE_SLOTS(GAME_DECLARE_TEXTURE, GAME_DECLARE_SPRITE, GAME_DECLARE_TEXTURES)
#undef GAME_DECLARE_TEXTURE
#undef GAME_DECLARE_SPRITE
#undef GAME_DECLARE_TEXTURES

  // Lettering sprite names by form index (GetSeIndex); "pucco_se_00" is the empty lettering.
  static constexpr SeNames pucco_walk_se_name = {
      "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_06",
      "pucco_se_08", "pucco_se_08", "pucco_se_00", "pucco_se_00", "pucco_se_00",
      "pucco_se_12", "pucco_se_06", "pucco_se_12", "pucco_se_00", "pucco_se_00",
      "pucco_se_00", "pucco_se_27", "pucco_se_00", "pucco_se_00", "pucco_se_26"};
  static constexpr SeNames pucco_attack_1_se_name = {
      "pucco_se_00", "pucco_se_00", "pucco_se_02", "pucco_se_03", "pucco_se_07",
      "pucco_se_06", "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_00",
      "pucco_se_10", "pucco_se_11", "pucco_se_15", "pucco_se_18", "pucco_se_20",
      "pucco_se_00", "pucco_se_27", "pucco_se_19", "pucco_se_23", "pucco_se_02"};
  static constexpr SeNames pucco_attack_2_se_name = {
      "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_04", "pucco_se_00",
      "pucco_se_07", "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_00",
      "pucco_se_11", "pucco_se_00", "pucco_se_07", "pucco_se_19", "pucco_se_21",
      "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_00", "pucco_se_00"};
  static constexpr SeNames pucco_mix_se_name = {
      "pucco_se_01", "pucco_se_01", "pucco_se_01", "pucco_se_01", "pucco_se_05",
      "pucco_se_01", "pucco_se_01", "pucco_se_00", "pucco_se_01", "pucco_se_01",
      "pucco_se_13", "pucco_se_14", "pucco_se_16", "pucco_se_17", "pucco_se_01",
      "pucco_se_00", "pucco_se_01", "pucco_se_12", "pucco_se_24", "pucco_se_25"};

  // Start-up and main screen situations.
  static void Init();
  static void ChangeVolume(int volume);
  static void GameFirst();
  static void StartEnemyFight();
  static void StopEnemyFight();
  static void StartFirstQuery();
  static void StartLastQuery();
  static void StartRetryQuery();
  static void StopQuery();

  // Creature sprite sets.
  static int GetSeIndex(int level);
  static void StartPucco(int level);
  static void StartPuccoNormal(int type, int level);
  static void StartPuccoRare(int level);
  static void StopPucco();
  static void LoatAnother();
  static void UnLoadAnother();
  static void StartEnemyPucco();
  static void StopEnemyPucco();
  static TextureSlot LoadPucco(const std::string& str);

  // Book and ending artwork.
  static void StartBook();
  static void ChangeBookType(int rare, int pucco_type);
  static void ChangeBookPage(int rare, int pucco_type, int page);
  static void ChangeBookPageNormal(int pucco_type, int page);
  static void ChangeBookPageRare(int page);
  static TextureSlot GetTexture(const std::string& path);
  static void StopBook();
  static void StartEndingDesc(int ending_type);
  static void StartEndingImg(int pucco_type, int page);
  static void StartEndingStr(int page);
  static void StartEndingEnglishStr();
  static void StopEnding();

  // Every slot empty again (a new game process in the same OS process).
  static void Reset();
  // Every slot by name, in declaration order, for inspection and Reset.
  static std::span<const Slot> Slots();
  // Every resource path the catalog can ask for under a language suffix, sorted, no repeats.
  static std::vector<std::string> AllPaths(const std::string& prefix);
};

}  // namespace game
