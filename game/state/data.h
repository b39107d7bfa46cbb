#pragma once
// The process-wide record of the game's progress and tuning values, with the
// rules that move a game forward. Every change is written to the preference
// store the moment it happens, so the game can be killed at any time.
#include <array>
#include <string>
#include <string_view>

#include "game/state/data_keys.h"

namespace game {

class Data {
  // Tuning values before the replay doubling.
  static constexpr int BASE_PUCCO_EXP = 3;
  static constexpr int BASE_POWER_EXP = 5;
  static constexpr int BASE_ENEMY_DAMAGE = 30;
  static constexpr int GAME_TURN_MAX = 999;

 public:
  static constexpr int YES = 1;
  static constexpr int NO = 0;
  static constexpr int PUCCO_TYPE_MAX = 2;
  static constexpr int LEVEL_MAX = 8;
  static constexpr int TOTAL_PUCCO_MAX = 99999;
  static constexpr int POWER_MAX = 60;
  static constexpr int ENEMY_HP_MAX = 200;
  static constexpr int RARE_MAX = 4;
  static constexpr int ENDING_MAX = 4;

  using LevelTable = std::array<std::array<int, LEVEL_MAX>, PUCCO_TYPE_MAX>;
  using RareTable = std::array<int, RARE_MAX>;

  // Experience needed to rise from level i-1 to level i; index 8 only counts towards EXP_MAX.
  static constexpr std::array<int, LEVEL_MAX + 1> LEVEL_EXP = {0, 30, 40, 100, 200, 400, 600, 600, 999};
  // Collection book figures by [type][level]: height, weight and class badge number.
  static constexpr LevelTable LEVEL_H = {{{1, 2, 2, 3, 4, 8, 13, 8}, {1, 2, 2, 6, 12, 23, 46, 14}}};
  static constexpr LevelTable LEVEL_W = {{{34, 90, 98, 119, 178, 221, 332, 212},
                                          {34, 90, 121, 211, 420, 861, 1421, 112}}};
  static constexpr LevelTable LEVEL_CLASS = {{{1, 2, 3, 4, 4, 6, 7, 7}, {1, 2, 4, 5, 5, 6, 7, 1}}};
  static constexpr RareTable LEVEL_H_RARE = {1, 3, 2, 2};
  static constexpr RareTable LEVEL_W_RARE = {84, 61, 41, 56};
  static constexpr RareTable LEVEL_CLASS_RARE = {3, 4, 1, 3};

  // Keys a retry deletes, in this order.
  static constexpr std::array<std::string_view, 9> INIT_DATA_STR = {
      keys::POWER, keys::ENEMY_HP, keys::ENEMY_ENABLE, keys::PUCCO_LEVEL,
      keys::PUCCO_EXP, keys::PUCCO_TYPE, keys::RARE, keys::RARE_LEEVL, keys::ENDING_NOW};

  // Share text pieces; the store links are built by Init from config/store_links.
  static constexpr std::string_view APP_ANDROID = "Androidアプリ ";
  static constexpr std::string_view TITLE_JP = "[ゾルベニ] ";
  static constexpr std::string_view TITLE_EN = "Zorbeny! ";
  static constexpr std::string_view TAG_ANDROID_JP = " #zorbenijp";
  static constexpr std::string_view TAG_ANDROID_EN = " #zorbenyrise";
  static inline std::string LINK_ANDROID_JP;
  static inline std::string LINK_ANDROID_EN;
  static inline std::string LINK_ANDROID_ES;
  static inline std::string LINK_ANDROID_PT;

  // Stored progress.
  static inline int level = 0;
  static inline int exp = 0;
  static inline int total_exp = 0;
  static inline int total_pucco_count = 0;
  static inline int pucco_type = 0;
  static inline int power = 0;
  static inline int enemy_enable = 0;
  static inline int enemy_hp = 0;
  static inline int game_turn = 0;
  static inline int rare = 0;
  static inline int rare_level = 0;
  static inline std::array<int, RARE_MAX> rare_enabled = {};
  static inline LevelTable level_enabled = {};
  static inline std::array<int, ENDING_MAX> ending_enabled = {};
  static inline int ending_now = 0;
  static inline int volume_off = 0;
  static inline int review_no = 0;

  // Run-time values, never stored.
  static inline std::string prefix;
  static inline int prev_level = 0;
  static inline int prev_rare = 0;
  static inline int prev_rare_level = 0;
  static inline int EXP_MAX = 0;
  static inline int PUCCO_EXP = BASE_PUCCO_EXP;
  static inline int POWER_EXP = BASE_POWER_EXP;
  static inline int ENEMY_DAMAGE = BASE_ENEMY_DAMAGE;

  // Saved progress, start-up and switches.
  static void Init();
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static bool ChangeVolume();
  static void RefuseReview();
  static void GameRetry();
  // Every field back to its value before Init (a new game process in the same OS process).
  static void Reset();

  // Progression rules.
  static bool UpdateExp(int m);
  static int GetNextExp();
  static bool CheckGaugeMax(int m);
  static void LevelEnable();
  static void UpdatePuccoCount();
  static void ChangePucco(int _type);
  static bool SelectRarePucco();
  static bool PowerUp();
  static void EnemyEnable();
  static void EnemyDisable();
  static bool EnemyDamage();
  static void EndingEnable(int ending);
  static void EndingNow();
  static std::string GetTweetStr();

 private:
  static void LoadStoreLinks();
  static inline bool initialized = false;
};

}  // namespace game
