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

  // Held for the life of the process (Init).
  static inline std::array<TextureSlot, 10> num;
  static inline std::array<TextureSlot, 10> num_w;
  // The pack's decorations, held from Init: the ring of a tap on the field, the sparkle of a
  // level-up, the plus of the points a meal sends to its gauge, the ending sky's moon and star.
  static inline TextureSlot effect_ring, effect_sparkle, num_plus, ending_moon, ending_star;
  static inline TextureSlot slash, back, prev, next, tweet;
  static inline SpriteSlot pucco_food_walk_1, pucco_food_walk_2, pucco_food_stay_1;
  static inline SpriteSlot pucco_food_damage, pucco_food_down;
  static inline TextureSlot energy_str, any_gauge_front, any_gauge_back, any_gauge, any_gauge_l, any_gauge_max;
  static inline TextureSlot icon_status, icon_retry, icon_review, icon_tobrel, mark_none;
  static inline TextureSlot ending_per, ending_back, review_desc, tobrel_desc;
  static inline SpriteSlot pucco_se_none;
  static inline TextureSlot reward_icon, reward_prompt;
  // The pack's own additions: the player's mark at level 0, its glow in the dark, a pressed answer.
  static inline SpriteSlot pucco_mark, pucco_glow;
  static inline TextureSlot query_pressed;

  // Main screen situations.
  static inline TextureSlot icon_volume, game_desc;
  static inline TextureSlot power_str, power_gauge_front, power_gauge_max;
  static inline TextureSlot enemy_str, enemy_gauge_front, enemy_gauge_max;
  static inline TextureSlot query;

  // Player creature, its lettering, the wanderer and the rival.
  static inline SpriteSlot pucco_stay_1, pucco_stay_2, pucco_walk_1, pucco_walk_2;
  static inline SpriteSlot pucco_attack_1, pucco_attack_2, pucco_damage, pucco_mix;
  static inline SpriteSlot pucco_walk_se, pucco_attack_1_se, pucco_attack_2_se, pucco_mix_se;
  static inline SpriteSlot pucco_another, pucco_escape_walk_1, pucco_escape_walk_2;
  static inline SpriteSlot pucco_enemy_stay_1, pucco_enemy_stay_2, pucco_enemy_walk_1, pucco_enemy_walk_2;
  static inline SpriteSlot pucco_enemy_attack_1, pucco_enemy_attack_2, pucco_enemy_damage, pucco_enemy_down;

  // Book and ending.
  static inline TextureSlot book_back, book_type, book_desc, book_desc_title, book_pucco, book_current;
  static inline TextureSlot book_class, book_class_rare, book_final, book_complete, book_turn, book_to;
  static inline TextureSlot ending;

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
