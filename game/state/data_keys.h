#pragma once
// Every preference-store key the game keeps. Stored games rely on these exact
// spellings, "RARE_LEEVL" included.
#include <string>

namespace game::keys {

inline constexpr char PUCCO_LEVEL[] = "PUCCO_LEVEL";
inline constexpr char PUCCO_EXP[] = "PUCCO_EXP";
inline constexpr char PUCCO_TOTAL_EXP[] = "PUCCO_TOTAL_EXP";
inline constexpr char TOTAL_PUCCO_COUNT[] = "TOTAL_PUCCO_COUNT";
inline constexpr char POWER[] = "POWER";
inline constexpr char ENEMY_HP[] = "ENEMY_HP";
inline constexpr char ENEMY_ENABLE[] = "ENEMY_ENABLE";
inline constexpr char ENDING_NOW[] = "ENDING_NOW";
inline constexpr char GAME_TURN[] = "GAME_TURN";
inline constexpr char PUCCO_TYPE[] = "PUCCO_TYPE";
inline constexpr char RARE[] = "RARE";
inline constexpr char RARE_LEEVL[] = "RARE_LEEVL";
inline constexpr char VOLUME_OFF[] = ".VOLUME_OFF";
inline constexpr char REVIEW_NO[] = ".REVIEW_NO";
inline constexpr char GAME_FIRST[] = "GAME_FIRST";

inline std::string RareEnabled(int r) { return "RARE_ENABLED_" + std::to_string(r); }
inline std::string LevelEnabled(int t, int l) {
  return "LEVEL_ENABLED_" + std::to_string(t) + "_" + std::to_string(l);
}
inline std::string EndingEnabled(int e) { return "ENDING_ENABLED_" + std::to_string(e); }
inline std::string FoodChargeTime(int i) { return "FOOD_CHARGE_TIME_" + std::to_string(i); }
inline std::string FoodChargeLimit(int i) { return "FOOD_CHARGE_LIMIT_" + std::to_string(i); }

}  // namespace game::keys
