// The journal of unsaved writes holds one slot a key, the key's last change, however often a
// fault keeps it from being cleared, and reuses its slots after a commit: a long fault neither
// grows it with every meal nor makes each new transaction write a key more than once.
#include "engine/store/unsaved_writes.h"

#include <gtest/gtest.h>

#include <iterator>

namespace engine {
namespace {

using Change = UnsavedWrites::Change;

TEST(UnsavedWrites, KeepsOneSlotAKeyWithItsLastChangeAndReusesThemAfterACommit) {
  UnsavedWrites unsaved;
  for (int meal = 1; meal <= 1000; ++meal) {
    unsaved.Record("TOTAL_PUCCO_COUNT", Change::SetInt).number = meal;
    unsaved.Record("LAST_MEAL", Change::SetString).text = "meal " + std::to_string(meal);
  }
  unsaved.Record("LAST_MEAL", Change::Delete);
  ASSERT_EQ(std::distance(unsaved.begin(), unsaved.end()), 2);
  EXPECT_EQ(unsaved.begin()[0].key, "TOTAL_PUCCO_COUNT");
  EXPECT_EQ(unsaved.begin()[0].change, Change::SetInt);
  EXPECT_EQ(unsaved.begin()[0].number, 1000);
  EXPECT_EQ(unsaved.begin()[1].key, "LAST_MEAL");
  EXPECT_EQ(unsaved.begin()[1].change, Change::Delete);

  const UnsavedWrites::Write* slots = unsaved.begin();
  unsaved.Clear();
  EXPECT_EQ(unsaved.begin(), unsaved.end());
  unsaved.Record("GAME_TURN", Change::SetInt).number = 2;
  unsaved.Record("LEVEL", Change::SetInt).number = 3;
  ASSERT_EQ(std::distance(unsaved.begin(), unsaved.end()), 2);
  EXPECT_EQ(unsaved.begin(), slots) << "the slots of the last commit are used again";
  EXPECT_EQ(unsaved.begin()[0].key, "GAME_TURN");
  EXPECT_EQ(unsaved.begin()[1].number, 3);
}

}  // namespace
}  // namespace engine
