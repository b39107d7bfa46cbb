#include <functional>

#include "tests/game/assets/catalog_fixture.h"

using game::Data;
using game::Textures;

namespace {

// A call that fills several slots, as StartPucco does, needs a separate row for each slot to be
// checked.
struct PathCase {
  // Stored in Data::prefix, yet it lands at the end of a folder or file name: "_en" turns
  // img/a_button/next into img/a_button_en/next. Some images ignore it, such as img/twitter.
  const char* prefix;
  // Either a static method as it is, or a lambda that sets Data first, because the method picks
  // its paths from Data. Building the table runs none of them.
  std::function<void()> act;
  // Points at the static slot itself, not at the image in it, so an address taken at start-up
  // shows what act loads later. The pointer's type picks the texture or sprite side of the
  // variant.
  test::SlotRef slot;
  // Carries no ".png", which the fixture adds when it writes the file. An empty slot reads as
  // "null", so a failed load is a mismatch and not a crash.
  const char* expected;
};

// Replaces all four flags at once. They change what StartEndingStr(1) shows: with {1, 1, 1, 0} it
// loads ending_2, with {1, 1, 1, 1} it loads ending_3.
void EndingsSeen(std::array<int, 4> seen) { Data::ending_enabled = seen; }

// Levels count from 0 and file names from 1: with pucco_type 1, StartPucco(3) loads
// img/a_pucco_2_4/pucco_4_*. With rare set, rare_level picks the images instead, so StartPucco(5)
// at rare_level 2 loads pucco_rare_3. Rows that leave pucco_type alone rely on its reset value
// giving the a_pucco_1_* folders, while wanderer and rival take the opposite line. On rare book
// pages rare_enabled decides the text: page 2 shows book_desc_rare_1_cond until rare_enabled[2] is
// 1, then book_desc_rare_2.
const PathCase CASES[] = {
    // Start-up set: localised folders and names, and the four Japanese/English-only images.
    {"", Textures::Init, &Textures::back, "img/a_button/back"},
    {"_en", Textures::Init, &Textures::next, "img/a_button_en/next"},
    {"_es", Textures::Init, &Textures::prev, "img/a_button_es/prev"},
    {"", Textures::Init, &Textures::num[7], "img/a_number/num_7"},
    {"_en", Textures::Init, &Textures::num_w[0], "img/a_number_w/num_0"},
    {"_es", Textures::Init, &Textures::slash, "img/a_number/slash"},
    {"_en", Textures::Init, &Textures::tweet, "img/twitter"},
    {"", Textures::Init, &Textures::pucco_food_stay_1, "img/a_pucco_1/pucco_1_walk_1"},
    {"", Textures::Init, &Textures::pucco_food_down, "img/a_pucco_1/pucco_1_down"},
    {"_es", Textures::Init, &Textures::any_gauge_l, "img/a_gauge/any_gauge_l"},
    {"", Textures::Init, &Textures::icon_review, "img/review_icon"},
    {"", Textures::Init, &Textures::mark_none, "img/none"},
    {"_es", Textures::Init, &Textures::ending_per, "img/ending_per_es"},
    {"_en", Textures::Init, &Textures::ending_back, "img/a_ending/ending_back"},
    {"", Textures::Init, &Textures::review_desc, "img/review_desc"},
    {"_es", Textures::Init, &Textures::review_desc, "img/review_desc_en"},
    {"_es", Textures::Init, &Textures::tobrel_desc, "img/tobrel_desc_en"},
    {"_en", Textures::Init, &Textures::reward_icon, "img/bt_reward_en"},
    {"_es", Textures::Init, &Textures::reward_prompt, "img/rewardvideo_en"},
    {"_es", Textures::Init, &Textures::pucco_se_none, "img/a_pucco_se_es/pucco_se_00"},
    // Main screen situations.
    {"", [] { Textures::ChangeVolume(1); }, &Textures::icon_volume, "img/icon_vol_on"},
    {"", [] { Textures::ChangeVolume(0); }, &Textures::icon_volume, "img/icon_vol_off"},
    {"", [] { Textures::ChangeVolume(2); }, &Textures::icon_volume, "img/icon_vol_off"},
    {"", Textures::GameFirst, &Textures::game_desc, "img/game_desc"},
    {"_es", Textures::GameFirst, &Textures::game_desc, "img/game_desc_es"},
    {"_en", Textures::StartEnemyFight, &Textures::power_str, "img/a_gauge/power_str"},
    {"", Textures::StartEnemyFight, &Textures::enemy_gauge_max, "img/a_gauge/enemy_gauge_max"},
    {"", Textures::StartFirstQuery, &Textures::query, "img/a_query/query_first"},
    {"_es", Textures::StartLastQuery, &Textures::query, "img/a_query_es/query_last"},
    {"_en", Textures::StartRetryQuery, &Textures::query, "img/a_query_en/query_retry"},
    // Player creature sets and lettering.
    {"", [] { Data::pucco_type = 1; Textures::StartPucco(0); }, &Textures::pucco_stay_1, "img/a_pucco_1/pucco_1_stay_1"},
    {"", [] { Data::pucco_type = 1; Textures::StartPucco(0); }, &Textures::pucco_mix_se, "img/a_pucco_se/pucco_se_01"},
    {"", [] { Data::pucco_type = 1; Textures::StartPucco(3); }, &Textures::pucco_attack_1, "img/a_pucco_2_4/pucco_4_attack_1"},
    {"", [] { Data::pucco_type = 1; Textures::StartPucco(3); }, &Textures::pucco_walk_2, "img/a_pucco_2_4/pucco_4_walk_2"},
    {"_en", [] { Data::pucco_type = 1; Textures::StartPucco(3); }, &Textures::pucco_mix_se, "img/a_pucco_se_en/pucco_se_14"},
    {"", [] { Textures::StartPucco(7); }, &Textures::pucco_mix, "img/a_pucco_1_8/pucco_8_mix"},
    {"", [] { Textures::StartPucco(7); }, &Textures::pucco_attack_2_se, "img/a_pucco_se/pucco_se_00"},
    {"_es", [] { Textures::StartPucco(4); }, &Textures::pucco_walk_se, "img/a_pucco_se_es/pucco_se_06"},
    {"_es", [] { Textures::StartPucco(4); }, &Textures::pucco_attack_1_se, "img/a_pucco_se_es/pucco_se_07"},
    {"", [] { Data::pucco_type = 1; Textures::StartPucco(6); }, &Textures::pucco_attack_2_se, "img/a_pucco_se/pucco_se_21"},
    {"", [] { Data::rare = 1; Data::rare_level = 2; Textures::StartPucco(5); }, &Textures::pucco_attack_1,
     "img/a_pucco_rare_3/pucco_rare_3_attack"},
    {"", [] { Data::rare = 1; Data::rare_level = 2; Textures::StartPucco(5); }, &Textures::pucco_mix_se,
     "img/a_pucco_se/pucco_se_24"},
    {"_en", [] { Data::rare = 1; Data::rare_level = 0; Textures::StartPucco(0); }, &Textures::pucco_walk_se,
     "img/a_pucco_se_en/pucco_se_27"},
    {"", [] { Data::rare = 1; Data::rare_level = 3; Textures::StartPucco(1); }, &Textures::pucco_stay_2,
     "img/a_pucco_rare_4/pucco_rare_4_stay_2"},
    // Wanderer and rival: the other line.
    {"", Textures::LoatAnother, &Textures::pucco_another, "img/a_pucco_1/pucco_trans"},
    {"", Textures::LoatAnother, &Textures::pucco_escape_walk_1, "img/a_pucco_2_2/pucco_2_walk_1"},
    {"", [] { Data::pucco_type = 1; Textures::LoatAnother(); }, &Textures::pucco_escape_walk_2,
     "img/a_pucco_1_2/pucco_2_walk_2"},
    {"", Textures::StartEnemyPucco, &Textures::pucco_enemy_down, "img/a_pucco_2_7/pucco_7_down"},
    {"", [] { Data::pucco_type = 1; Textures::StartEnemyPucco(); }, &Textures::pucco_enemy_stay_1,
     "img/a_pucco_1_7/pucco_7_stay_1"},
    {"", [] { Data::pucco_type = 1; Textures::StartEnemyPucco(); }, &Textures::pucco_enemy_attack_2,
     "img/a_pucco_1_7/pucco_7_attack_2"},
    // Book.
    {"", Textures::StartBook, &Textures::book_to, "img/a_button/book_chg"},
    {"_en", Textures::StartBook, &Textures::book_class_rare, "img/a_book_en/book_rare_class"},
    {"", Textures::StartBook, &Textures::book_type, "img/a_button/book_1"},
    {"_es", [] { Data::pucco_type = 1; Textures::StartBook(); }, &Textures::book_type, "img/a_button_es/book_2"},
    {"", [] { Data::rare = 1; Textures::StartBook(); }, &Textures::book_type, "img/a_button/book_3"},
    {"", [] { Textures::ChangeBookPage(1, 0, 2); }, &Textures::book_type, "img/a_button/book_3"},
    {"", [] { Textures::ChangeBookPage(0, 1, 0); }, &Textures::book_desc, "img/a_book_1/book_desc_1"},
    {"", [] { Textures::ChangeBookPage(0, 1, 0); }, &Textures::book_pucco, "img/a_pucco_1/pucco_1_walk_1"},
    {"_es", [] { Textures::ChangeBookPage(0, 1, 5); }, &Textures::book_desc, "img/a_book_2_es/book_desc_6"},
    {"_es", [] { Textures::ChangeBookPage(0, 1, 5); }, &Textures::book_desc_title, "img/a_book_es/book_back_spec"},
    {"_es", [] { Textures::ChangeBookPage(0, 1, 5); }, &Textures::book_class, "img/a_book/class_6"},
    {"", [] { Textures::ChangeBookPage(0, 0, 4); }, &Textures::book_pucco, "img/a_pucco_1_5/pucco_5_stay_1"},
    {"", [] { Textures::ChangeBookPage(0, 0, 6); }, &Textures::book_pucco, "img/a_pucco_1_7/pucco_7_walk_1"},
    {"", [] { Textures::ChangeBookPage(0, 1, 3); }, &Textures::book_pucco, "img/a_pucco_2_4/pucco_4_stay_1"},
    {"", [] { Textures::ChangeBookPage(0, 1, 7); }, &Textures::book_class, "img/a_book/class_1"},
    {"", [] { Textures::ChangeBookPage(1, 0, 2); }, &Textures::book_desc_title, "img/a_book/book_back_cond"},
    {"", [] { Textures::ChangeBookPage(1, 0, 2); }, &Textures::book_desc, "img/a_book_1/book_desc_rare_1_cond"},
    {"_en", [] { Textures::ChangeBookPage(1, 0, 3); }, &Textures::book_desc, "img/a_book_2_en/book_desc_rare_1_cond"},
    {"", [] { Data::rare_enabled[2] = 1; Textures::ChangeBookPage(1, 0, 2); }, &Textures::book_desc,
     "img/a_book_1/book_desc_rare_2"},
    {"", [] { Data::rare_enabled[1] = 1; Textures::ChangeBookPage(1, 0, 1); }, &Textures::book_desc_title,
     "img/a_book/book_back_spec"},
    {"_es", [] { Data::rare_enabled[1] = 1; Textures::ChangeBookPage(1, 0, 1); }, &Textures::book_desc,
     "img/a_book_2_es/book_desc_rare_1"},
    {"", [] { Textures::ChangeBookPage(1, 0, 0); }, &Textures::book_pucco, "img/a_pucco_rare_1/pucco_rare_1_walk_1"},
    {"", [] { Textures::ChangeBookPage(1, 0, 2); }, &Textures::book_pucco, "img/a_pucco_rare_3/pucco_rare_3_stay_1"},
    {"", [] { Textures::ChangeBookPage(1, 0, 1); }, &Textures::book_class, "img/a_book/class_4"},
    // Ending.
    {"_en", [] { Textures::StartEndingDesc(0); }, &Textures::ending, "img/a_ending_en/ending_desc_1"},
    {"", [] { Textures::StartEndingDesc(3); }, &Textures::ending, "img/a_ending/ending_desc_4"},
    {"_es", [] { Textures::StartEndingImg(1, 3); }, &Textures::ending, "img/a_ending/pucco_B_end_4"},
    {"", [] { Textures::StartEndingImg(0, 0); }, &Textures::ending, "img/a_ending/pucco_A_end_1"},
    {"", [] { EndingsSeen({1, 1, 1, 1}); Textures::StartEndingStr(0); }, &Textures::ending, "img/a_ending/ending_1"},
    {"_es", [] { EndingsSeen({1, 1, 1, 0}); Textures::StartEndingStr(1); }, &Textures::ending, "img/a_ending_es/ending_2"},
    {"", [] { EndingsSeen({1, 1, 1, 1}); Textures::StartEndingStr(1); }, &Textures::ending, "img/a_ending/ending_3"},
    {"_en", Textures::StartEndingEnglishStr, &Textures::ending, "img/a_ending_en/ending_4"},
};

// Adds nothing to the fixture but a suite name of its own for these tests.
class CatalogPaths : public test::Catalog {};

}  // namespace

// Each row runs once, under its own suffix only; checking a slot in another language takes another
// row.
TEST_F(CatalogPaths, EverySlotLoadsItsPathUnderEachLanguage) {
  // Once is enough, since the files stay on disk while Fresh clears only what is in memory. Images
  // of all languages are present together, so a path with the wrong suffix may still load, and
  // only the comparison catches it.
  AddPack();
  for (const PathCase& c : CASES) {
    // Without this, a pucco_type, rare or rare_enabled value set by one row would steer the next,
    // and a slot filled earlier could hide a load that never happened. The roots from SetUp must
    // survive it, as they are not set again here.
    Fresh();
    // Must come after the reset, which starts Data afresh, and before act, which builds its paths
    // from it.
    Data::prefix = c.prefix;
    c.act();
    // A mismatch does not stop the loop, so one run reports all the wrong rows.
    EXPECT_EQ(test::PathOf(c.slot), c.expected) << "language suffix \"" << c.prefix << "\"";
  }
}
