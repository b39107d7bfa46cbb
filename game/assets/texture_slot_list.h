#pragma once
// Every picture slot of the catalog, in declaration order, written once: Textures
// declares a static member for each row and builds its slot registry (what `state`
// shows and Reset empties) from the same rows, so no slot can be left out of it.
// A row is TEXTURE(name), SPRITE(name) or TEXTURES(name, count) for an array.
// Comments in the list are /* */: a // comment would swallow the rows after it.
#define GAME_TEXTURE_SLOTS(TEXTURE, SPRITE, TEXTURES)                                              \
  /* Held for the life of the process (Init). */                                                   \
  TEXTURES(num, 10) TEXTURES(num_w, 10)                                                            \
  /* The pack's decorations, held from Init: the ring of a tap on the field, the */                \
  /* sparkle of a level-up, the plus of the points a meal sends to its gauge, the */               \
  /* ending sky's moon and star. */                                                                \
  TEXTURE(effect_ring) TEXTURE(effect_sparkle) TEXTURE(num_plus) TEXTURE(ending_moon)              \
  TEXTURE(ending_star)                                                                             \
  TEXTURE(slash) TEXTURE(back) TEXTURE(prev) TEXTURE(next) TEXTURE(tweet)                          \
  SPRITE(pucco_food_walk_1) SPRITE(pucco_food_walk_2) SPRITE(pucco_food_stay_1)                    \
  SPRITE(pucco_food_damage) SPRITE(pucco_food_down)                                                \
  TEXTURE(energy_str) TEXTURE(any_gauge_front) TEXTURE(any_gauge_back) TEXTURE(any_gauge)          \
  TEXTURE(any_gauge_l) TEXTURE(any_gauge_max)                                                      \
  TEXTURE(icon_status) TEXTURE(icon_retry) TEXTURE(icon_review) TEXTURE(icon_tobrel)               \
  TEXTURE(mark_none)                                                                               \
  TEXTURE(ending_per) TEXTURE(ending_back) TEXTURE(review_desc) TEXTURE(tobrel_desc)               \
  SPRITE(pucco_se_none)                                                                            \
  TEXTURE(reward_icon) TEXTURE(reward_prompt)                                                      \
  /* The pack's own additions: the player's mark at level 0 and its glow in the dark. */           \
  SPRITE(pucco_mark) SPRITE(pucco_glow)                                                            \
  /* Main screen situations. */                                                                    \
  TEXTURE(icon_volume) TEXTURE(game_desc)                                                          \
  TEXTURE(power_str) TEXTURE(power_gauge_front) TEXTURE(power_gauge_max)                           \
  TEXTURE(enemy_str) TEXTURE(enemy_gauge_front) TEXTURE(enemy_gauge_max)                           \
  TEXTURE(query)                                                                                   \
  /* Player creature, its lettering, the wanderer and the rival. */                                \
  SPRITE(pucco_stay_1) SPRITE(pucco_stay_2) SPRITE(pucco_walk_1) SPRITE(pucco_walk_2)              \
  SPRITE(pucco_attack_1) SPRITE(pucco_attack_2) SPRITE(pucco_damage) SPRITE(pucco_mix)             \
  SPRITE(pucco_walk_se) SPRITE(pucco_attack_1_se) SPRITE(pucco_attack_2_se) SPRITE(pucco_mix_se)   \
  SPRITE(pucco_another) SPRITE(pucco_escape_walk_1) SPRITE(pucco_escape_walk_2)                    \
  SPRITE(pucco_enemy_stay_1) SPRITE(pucco_enemy_stay_2) SPRITE(pucco_enemy_walk_1)                 \
  SPRITE(pucco_enemy_walk_2) SPRITE(pucco_enemy_attack_1) SPRITE(pucco_enemy_attack_2)             \
  SPRITE(pucco_enemy_damage) SPRITE(pucco_enemy_down)                                              \
  /* Book and ending. */                                                                           \
  TEXTURE(book_back) TEXTURE(book_type) TEXTURE(book_desc) TEXTURE(book_desc_title)                \
  TEXTURE(book_pucco) TEXTURE(book_current) TEXTURE(book_class) TEXTURE(book_class_rare)           \
  TEXTURE(book_final) TEXTURE(book_complete) TEXTURE(book_turn) TEXTURE(book_to)                   \
  TEXTURE(ending)
