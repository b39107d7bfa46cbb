#pragma once
// Which slot loads from which path, group by group and in load order. The
// loaders walk these tables and AllPaths lists them, so the two cannot drift.
#include <array>
#include <string>
#include <string_view>

#include "game/assets/image_paths.h"
#include "game/assets/textures.h"

namespace game::catalog {

struct SlotLoad {
  constexpr SlotLoad(TextureSlot* t, ImagePath p) : texture(t), path(p) {}
  constexpr SlotLoad(SpriteSlot* s, ImagePath p) : sprite(s), path(p) {}
  TextureSlot* texture = nullptr;
  SpriteSlot* sprite = nullptr;
  ImagePath path;
};

// A creature frame: the form's base name + frame.
struct FrameLoad {
  SpriteSlot* slot;
  std::string_view frame;
};

struct LetteringLoad {
  SpriteSlot* slot;
  const Textures::SeNames* names;
};

using T = Textures;
using L = Localised;

inline constexpr std::string_view NUMBER_FOLDER = "img/a_number/num_";
inline constexpr std::string_view NUMBER_W_FOLDER = "img/a_number_w/num_";

// Init after the digits; pucco_food_stay_1 then shares pucco_food_walk_1's sprite.
inline constexpr std::array<SlotLoad, 29> START_UP = {{
    {&T::back, {"img/a_button", L::YES, "/back"}},
    {&T::tweet, {"img/twitter"}},
    {&T::prev, {"img/a_button", L::YES, "/prev"}},
    {&T::next, {"img/a_button", L::YES, "/next"}},
    {&T::slash, {"img/a_number/slash"}},
    {&T::pucco_food_walk_1, {"img/a_pucco_1/pucco_1_walk_1"}},
    {&T::pucco_food_walk_2, {"img/a_pucco_1/pucco_1_walk_2"}},
    {&T::pucco_food_damage, {"img/a_pucco_1/pucco_1_damage"}},
    {&T::pucco_food_down, {"img/a_pucco_1/pucco_1_down"}},
    {&T::energy_str, {"img/a_gauge/energy_str"}},
    {&T::any_gauge_front, {"img/a_gauge/any_gauge_front"}},
    {&T::any_gauge_back, {"img/a_gauge/any_gauge_back"}},
    {&T::any_gauge, {"img/a_gauge/any_gauge"}},
    {&T::any_gauge_l, {"img/a_gauge/any_gauge_l"}},
    {&T::any_gauge_max, {"img/a_gauge/any_gauge_max"}},
    {&T::icon_status, {"img/icon_status"}},
    {&T::icon_retry, {"img/icon_retry"}},
    {&T::icon_review, {"img/review_icon"}},
    {&T::icon_tobrel, {"img/icon_tobrel"}},
    {&T::mark_none, {"img/none"}},
    {&T::ending_per, {"img/ending_per", L::YES}},
    {&T::ending_back, {"img/a_ending/ending_back"}},
    {&T::review_desc, {"img/review_desc", L::JA_EN}},
    {&T::tobrel_desc, {"img/tobrel_desc", L::JA_EN}},
    {&T::pucco_se_none, {LETTERING_FOLDER, L::YES, "/pucco_se_00"}},
    {&T::reward_icon, {"img/bt_reward", L::JA_EN}},
    {&T::reward_prompt, {"img/rewardvideo", L::JA_EN}},
    {&T::pucco_mark, {"img/pucco_mark"}},
    {&T::pucco_glow, {"img/pucco_glow"}},
}};

// Decorations of our own over the Parts' screens; small, so they come with the start-up.
inline constexpr std::array<SlotLoad, 5> DECORATIONS = {{
    {&T::effect_ring, {"img/a_effect/ring"}},
    {&T::effect_sparkle, {"img/a_effect/sparkle"}},
    {&T::num_plus, {"img/a_number_w/plus"}},
    {&T::ending_moon, {"img/a_effect/moon"}},
    {&T::ending_star, {"img/a_effect/star"}},
}};

inline constexpr ImagePath VOLUME_ON{"img/icon_vol_on"};
inline constexpr ImagePath VOLUME_OFF{"img/icon_vol_off"};
inline constexpr ImagePath GAME_DESC{"img/game_desc", L::YES};

inline constexpr std::array<SlotLoad, 6> ENEMY_FIGHT = {{
    {&T::power_str, {"img/a_gauge/power_str"}},
    {&T::power_gauge_front, {"img/a_gauge/power_gauge_front"}},
    {&T::power_gauge_max, {"img/a_gauge/power_gauge_max"}},
    {&T::enemy_str, {"img/a_gauge/enemy_str"}},
    {&T::enemy_gauge_front, {"img/a_gauge/enemy_gauge_front"}},
    {&T::enemy_gauge_max, {"img/a_gauge/enemy_gauge_max"}},
}};

inline constexpr ImagePath QUERY_FIRST{"img/a_query", L::YES, "/query_first"};
inline constexpr ImagePath QUERY_LAST{"img/a_query", L::YES, "/query_last"};
inline constexpr ImagePath QUERY_RETRY{"img/a_query", L::YES, "/query_retry"};
inline constexpr std::array<ImagePath, 3> QUERIES = {QUERY_FIRST, QUERY_LAST, QUERY_RETRY};

// Normal forms: these frames at every level, the walk frames only from level 1 on.
inline constexpr std::array<FrameLoad, 6> NORMAL_FRAMES = {{
    {&T::pucco_stay_1, "_stay_1"},
    {&T::pucco_stay_2, "_stay_2"},
    {&T::pucco_attack_1, "_attack_1"},
    {&T::pucco_attack_2, "_attack_2"},
    {&T::pucco_damage, "_damage"},
    {&T::pucco_mix, "_mix"},
}};
inline constexpr std::array<FrameLoad, 2> NORMAL_WALK = {{
    {&T::pucco_walk_1, "_walk_1"},
    {&T::pucco_walk_2, "_walk_2"},
}};
// A rare form has one attack pose and no hurt pose.
inline constexpr std::array<FrameLoad, 6> RARE_FRAMES = {{
    {&T::pucco_walk_1, "_walk_1"},
    {&T::pucco_walk_2, "_walk_2"},
    {&T::pucco_stay_1, "_stay_1"},
    {&T::pucco_stay_2, "_stay_2"},
    {&T::pucco_attack_1, "_attack"},
    {&T::pucco_mix, "_mix"},
}};
inline constexpr std::array<LetteringLoad, 4> LETTERING = {{
    {&T::pucco_walk_se, &T::pucco_walk_se_name},
    {&T::pucco_attack_1_se, &T::pucco_attack_1_se_name},
    {&T::pucco_attack_2_se, &T::pucco_attack_2_se_name},
    {&T::pucco_mix_se, &T::pucco_mix_se_name},
}};
inline constexpr std::array<SpriteSlot*, 12> PLAYER = {
    &T::pucco_stay_1, &T::pucco_stay_2, &T::pucco_walk_1, &T::pucco_walk_2,
    &T::pucco_attack_1, &T::pucco_attack_2, &T::pucco_damage, &T::pucco_mix,
    &T::pucco_walk_se, &T::pucco_attack_1_se, &T::pucco_attack_2_se, &T::pucco_mix_se};

inline constexpr ImagePath ANOTHER{"img/a_pucco_1/pucco_trans"};
// The wanderer walks as level 1 of the other line.
inline constexpr int ESCAPE_LEVEL = 1;
inline constexpr std::array<FrameLoad, 2> ESCAPE_WALK = {{
    {&T::pucco_escape_walk_1, "_walk_1"},
    {&T::pucco_escape_walk_2, "_walk_2"},
}};
inline constexpr std::array<SpriteSlot*, 3> WANDERER = {
    &T::pucco_another, &T::pucco_escape_walk_1, &T::pucco_escape_walk_2};

// The rival wears the other line's level-6 form.
inline constexpr int ENEMY_FORM_LEVEL = 6;
inline constexpr std::array<FrameLoad, 8> ENEMY_FRAMES = {{
    {&T::pucco_enemy_stay_1, "_stay_1"},
    {&T::pucco_enemy_stay_2, "_stay_2"},
    {&T::pucco_enemy_walk_1, "_walk_1"},
    {&T::pucco_enemy_walk_2, "_walk_2"},
    {&T::pucco_enemy_attack_1, "_attack_1"},
    {&T::pucco_enemy_attack_2, "_attack_2"},
    {&T::pucco_enemy_damage, "_damage"},
    {&T::pucco_enemy_down, "_down"},
}};

inline constexpr std::array<SlotLoad, 7> BOOK_FIXED = {{
    {&T::book_back, {"img/a_book", L::YES, "/book_back"}},
    {&T::book_current, {"img/a_book", L::YES, "/book_current"}},
    {&T::book_final, {"img/a_book", L::YES, "/book_final"}},
    {&T::book_complete, {"img/a_book", L::YES, "/book_complete"}},
    {&T::book_turn, {"img/a_book", L::YES, "/book_turn"}},
    {&T::book_class_rare, {"img/a_book", L::YES, "/book_rare_class"}},
    {&T::book_to, {"img/a_button", L::YES, "/book_chg"}},
}};
// The open volume's tab: type 0, type 1, rare.
inline constexpr std::array<ImagePath, 3> BOOK_TYPES = {{
    {"img/a_button", L::YES, "/book_1"},
    {"img/a_button", L::YES, "/book_2"},
    {"img/a_button", L::YES, "/book_3"},
}};
inline constexpr ImagePath BOOK_HEADING{"img/a_book", L::YES, "/book_back_spec"};
inline constexpr ImagePath BOOK_HEADING_HIDDEN{"img/a_book", L::YES, "/book_back_cond"};
inline constexpr std::array<TextureSlot*, 4> BOOK_PAGE = {
    &T::book_desc, &T::book_desc_title, &T::book_pucco, &T::book_class};
// The volume tab is not in this group: it stays until the next ChangeBookType.
inline constexpr std::array<TextureSlot*, 11> BOOK = {
    &T::book_back, &T::book_desc, &T::book_desc_title, &T::book_current, &T::book_pucco, &T::book_class,
    &T::book_class_rare, &T::book_final, &T::book_complete, &T::book_turn, &T::book_to};

inline constexpr int ENDING_PAGES = 4;
inline constexpr int ENDING_STR_PAGES = 2;

}  // namespace game::catalog
