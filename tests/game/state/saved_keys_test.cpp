// The saved game on the real store: every key the game keeps, written by the game's own
// operations, comes back in the next process with the kind and value it was written with.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/state/data.h"
#include "tests/support/field_game_fixture.h"

namespace test {
namespace {

using game::Data;
namespace keys = game::keys;

class SavedKeys : public FieldGameFixture {
 protected:
  // One key of the game's table, the kind SQLite must hold it as, and where the game keeps it.
  struct Key {
    std::string key;
    std::string kind;  // as typeof() names it
    std::function<int64_t()> value;
  };

  std::vector<Key> KeyTable() {
    std::vector<Key> rows = {
        {keys::PUCCO_LEVEL, "integer", [] { return Data::level; }},
        {keys::PUCCO_EXP, "integer", [] { return Data::exp; }},
        {keys::PUCCO_TOTAL_EXP, "integer", [] { return Data::total_exp; }},
        {keys::TOTAL_PUCCO_COUNT, "integer", [] { return Data::total_pucco_count; }},
        {keys::POWER, "integer", [] { return Data::power; }},
        {keys::ENEMY_HP, "integer", [] { return Data::enemy_hp; }},
        {keys::ENEMY_ENABLE, "integer", [] { return Data::enemy_enable; }},
        {keys::ENDING_NOW, "integer", [] { return Data::ending_now; }},
        {keys::GAME_TURN, "integer", [] { return Data::game_turn; }},
        {keys::PUCCO_TYPE, "integer", [] { return Data::pucco_type; }},
        {keys::RARE, "integer", [] { return Data::rare; }},
        {keys::RARE_LEEVL, "integer", [] { return Data::rare_level; }},
        {keys::VOLUME_OFF, "integer", [] { return Data::volume_off; }},
        {keys::REVIEW_NO, "integer", [] { return Data::review_no; }},
        {keys::GAME_FIRST, "integer", [] { return engine::Prefs::GetInt(keys::GAME_FIRST); }},
    };
    for (int r = 0; r < Data::RARE_MAX; ++r)
      rows.push_back({keys::RareEnabled(r), "integer", [r] { return Data::rare_enabled[r]; }});
    // A line's first form counts as reached without being stored.
    for (int t = 0; t < Data::PUCCO_TYPE_MAX; ++t)
      for (int l = 1; l < Data::LEVEL_MAX; ++l)
        rows.push_back({keys::LevelEnabled(t, l), "integer", [t, l] { return Data::level_enabled[t][l]; }});
    for (int e = 0; e < Data::ENDING_MAX; ++e)
      rows.push_back({keys::EndingEnabled(e), "integer", [e] { return Data::ending_enabled[e]; }});
    for (int i = 0; i < game::PuccoManager::FOOD_MAX; ++i) {
      rows.push_back({keys::FoodChargeTime(i), "text", [this, i] { return herd().food_time[i]; }});
      rows.push_back({keys::FoodChargeLimit(i), "text", [this, i] { return herd().food_limit[i]; }});
    }
    return rows;
  }

  // Plays the game's own operations until each key of the table holds a value of its own,
  // none of them the value an absent key reads as where the game allows.
  void SetEveryKey() {
    Data::ChangeVolume();
    Data::RefuseReview();
    for (int e = 0; e < Data::ENDING_MAX; ++e) Data::EndingEnable(e);  // rare forms may come from now on
    for (int t = 0; t < Data::PUCCO_TYPE_MAX; ++t) {
      Data::GameRetry();
      Data::ChangePucco(t);
      while (Data::level < Data::LEVEL_MAX - 1) Data::UpdateExp(Data::GetNextExp());
    }
    // Every rare form, found at level 1 of its line; the last one still showing.
    Data::GameRetry();
    Data::UpdateExp(Data::GetNextExp() + 7);
    for (int t = 0; t < Data::PUCCO_TYPE_MAX; ++t) {
      Data::ChangePucco(t);
      auto found = [t] { return Data::rare == Data::YES && Data::rare_enabled[t] && Data::rare_enabled[t + 2]; };
      for (int tries = 0; tries < 1000 && !found(); ++tries) Data::SelectRarePucco();
      ASSERT_TRUE(found()) << "line " << t << " found no rare forms";
    }
    for (int n = 0; n < 3; ++n) Data::UpdatePuccoCount();
    Data::EnemyEnable();
    Data::EnemyDisable();
    Data::EnemyEnable();
    Data::EnemyDamage();
    Data::PowerUp();
    Data::EndingNow();
    for (int i = 0; i < game::PuccoManager::FOOD_MAX; ++i) herd().Charge(i, game::PuccoManager::CHARGE_MAX);
  }

  // Every row of the store file as (kind, value text), read past the game.
  std::map<std::string, std::pair<std::string, std::string>> StoredRows() {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    const std::string path = (dir.path / "prefs.db").string();
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &query, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    auto text = [query](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, column))); };
    while (query && sqlite3_step(query) == SQLITE_ROW) rows[text(0)] = {text(1), text(2)};
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
  }

  // Writes raw rows into the store file while no game runs, as another tool could.
  void StoreRaw(const std::vector<std::pair<std::string, std::string>>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.db").string().c_str(), &db), SQLITE_OK);
    for (const auto& [key, sql_value] : rows) {
      const std::string sql = "REPLACE INTO prefs VALUES('" + key + "', " + sql_value + ")";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
  }
};

TEST_F(SavedKeys, EveryKeyComesBackFromTheStoreWithItsKindAndValue) {
  Start();
  Frames(1);  // the first run is marked
  SetEveryKey();
  const std::vector<Key> table = KeyTable();
  std::vector<int64_t> written;
  for (const Key& k : table) written.push_back(k.value());

  Restart(false);  // killed: each operation saved what it wrote by itself
  Frames(1);       // the herd reads its timers when it starts
  const auto stored = StoredRows();
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].key);
    auto row = stored.find(table[i].key);
    ASSERT_NE(row, stored.end()) << "never stored";
    EXPECT_EQ(row->second.first, table[i].kind);
    EXPECT_EQ(row->second.second, std::to_string(written[i]));
    EXPECT_EQ(table[i].value(), written[i]) << "the next process reads another value";
  }
  for (const auto& [key, row] : stored)
    EXPECT_TRUE(std::ranges::any_of(table, [&](const Key& k) { return k.key == key; })) << key << " is not in the table";
}

// A value another tool stored with the wrong kind, or beyond 32 bits, is named once with what
// it holds, and the game starts that key from its default.
TEST_F(SavedKeys, AValueOfTheWrongKindIsNamedOnceAndTheKeyStartsAtItsDefault) {
  Start();
  game.reset();
  StoreRaw({{keys::PUCCO_TYPE, "'1'"},
            {keys::PUCCO_EXP, "3.7"},
            {keys::TOTAL_PUCCO_COUNT, "4294967298"},
            {keys::RareEnabled(2), "'1'"},
            {keys::FoodChargeTime(0), "5"}});
  engine::Log::Reset();
  Start();
  Frames(1);
  EXPECT_EQ(Data::pucco_type, 0);
  EXPECT_EQ(Data::exp, 0);
  EXPECT_EQ(Data::total_pucco_count, 0);
  EXPECT_EQ(Data::rare_enabled[2], Data::NO);
  // Slot 1 has no timer stored at all.
  EXPECT_EQ(herd().food_time[0], herd().food_time[1]);
  EXPECT_EQ(herd().food_state[0], herd().food_state[1]);
  const std::pair<std::string, std::string> named[] = {
      {"PUCCO_TYPE", "the text \"1\""},
      {"PUCCO_EXP", "the real 3.7"},
      {"TOTAL_PUCCO_COUNT", "the integer 4294967298"},
      {"RARE_ENABLED_2", "the text \"1\""},
      {"FOOD_CHARGE_TIME_0", "the integer 5"},
  };
  for (const auto& [key, value] : named) {
    SCOPED_TRACE(key);
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::Recent())
      if (line.find(key + " ") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(value), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace test
