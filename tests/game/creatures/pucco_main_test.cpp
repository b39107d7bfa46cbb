// The player's pucco: orders, the queue, the strike and the meal.
#include <vector>

#include "tests/game/creatures/field_fixture.h"

namespace test {
namespace {

using game::Data;
using game::Textures;

class PlayerPucco : public CreatureField {
 protected:
  void SetUp() override {
    CreatureField::SetUp();
    RunHerdOnField();
  }
  bool Tap(int slot) { return am->TouchFoodPucco(&foods[slot]->game_object()); }
  // Orders a strike on the slot and waits until its creature lies and the player wanders again.
  void KnockDown(int slot) {
    ASSERT_TRUE(Tap(slot));
    FramesUntil([&] { return foods[slot]->state == STATE::DOWN && Wandering(); }, 600);
    ASSERT_EQ(foods[slot]->state, STATE::DOWN);
  }
  bool Wandering() const { return main->state == STATE::STAY || main->state == STATE::MOVE; }
};

// Each order is struck, in order, wherever its creature stands when the strike before it
// begins: so close that no rush is needed, a short rush away, a rush that ends just as the
// previous strike's second pose shows (about ten frames), or a long rush away.
TEST_F(PlayerPucco, ThreeQueuedAttacksAreStruckInOrder) {
  const int slots[] = {0, 9, 1};
  for (float apart : {0.0f, 0.3f, 1.5f, 4.15f, 6.0f}) {
    SCOPED_TRACE(apart);
    NewProcess();
    RunHerdOnField();
    foods[0]->transform().SetPosition({-2.3f, 3.8f, 0});
    for (int slot : slots) ASSERT_TRUE(Tap(slot));
    EXPECT_FALSE(Tap(9)) << "an order already queued is not queued twice";
    EXPECT_EQ(main->state, STATE::ATTACK);
    EXPECT_EQ(main->current_food, foods[0]);
    EXPECT_EQ(main->next_food[0], foods[9]);
    EXPECT_EQ(main->next_food[1], foods[1]);
    EXPECT_EQ(main->next_food[2], nullptr);

    std::vector<int> struck;
    Pucco* placed = foods[0];
    for (int n = 0; n < 600 && struck.size() < 3; ++n) {
      Frames(1);
      if (main->current_food && main->current_food != placed) {
        // The next one stands `apart` from the player, toward the middle of the field; the
        // finger follows it there.
        placed = main->current_food;
        Vector3 from = Pos(*main);
        Vector3 to_middle = Vector3{0.5f, 0.5f, from.z} - from;
        placed->transform().SetPosition(from + to_middle * (apart / to_middle.Magnitude()));
        ASSERT_TRUE(am->TouchFoodPucco(&placed->game_object()));
      }
      for (int slot : slots)
        if (foods[slot]->state == STATE::DAMAGE && std::find(struck.begin(), struck.end(), slot) == struck.end())
          struck.push_back(slot);
    }
    EXPECT_EQ(struck, (std::vector<int>{0, 9, 1}));
    FramesUntil([&] { return Wandering(); }, 300);
    EXPECT_TRUE(Wandering()) << "back to wandering once nothing more is ordered";
    EXPECT_EQ(main->current_food, nullptr);
    for (int slot : slots) EXPECT_EQ(am->food_state[slot], FOOD_STATE::DOWN);
  }
}

// Only a creature that left the field leaves the queue unstruck; the others are still struck.
TEST_F(PlayerPucco, AQueuedAttackWhoseCreatureLeftTheFieldIsSkipped) {
  for (int k = 0; k < 3; ++k) foods[k]->transform().SetPosition({0.4f * k, 0, 0});
  for (int slot : {0, 1, 2}) ASSERT_TRUE(Tap(slot));
  am->Charge(1, PuccoManager::CHARGE_MAX);  // eaten or recharging: off the field
  int frames = FramesUntil([&] { return foods[2]->state == STATE::DAMAGE; }, 600);
  EXPECT_LT(frames, 600);
  EXPECT_NE(foods[1]->state, STATE::DAMAGE);
  FramesUntil([&] { return Wandering(); }, 300);
  EXPECT_TRUE(Wandering());
  EXPECT_EQ(main->current_food, nullptr);

  // The only order gone before its strike: back to wandering with nothing struck.
  ASSERT_TRUE(Tap(3));
  am->Charge(3, PuccoManager::CHARGE_MAX);
  FramesUntil([&] { return Wandering(); }, 600);
  EXPECT_TRUE(Wandering()) << "not left standing in the attack";
  EXPECT_EQ(main->current_food, nullptr);
}

// A finger kept on a walking food pucco repeats its order every frame: the pucco strikes it once,
// and the lying creature is never knocked up again by a second strike.
TEST_F(PlayerPucco, AFingerKeptOnTheVictimStrikesItOnce) {
  foods[0]->transform().SetPosition({0.3f, 0, 0});
  int knocks = 0;
  STATE was = foods[0]->state;
  for (int n = 0; n < 240; ++n) {
    Tap(0);
    Frames(1);
    if (foods[0]->state == STATE::DAMAGE && was != STATE::DAMAGE) ++knocks;
    was = foods[0]->state;
  }
  EXPECT_EQ(knocks, 1);
  EXPECT_NE(am->food_state[0], FOOD_STATE::ENABLE);
}

TEST_F(PlayerPucco, TheStrikeShowsBothPosesThenKnocksDown) {
  ASSERT_TRUE(Tap(4));
  FramesUntil([&] { return main->sr->sprite == Textures::pucco_attack_1; }, 300);
  ASSERT_EQ(main->sr->sprite, Textures::pucco_attack_1);
  EXPECT_EQ(main->pucco_se->sprite, Textures::pucco_attack_1_se);
  EXPECT_EQ(main->se->transform().local_position.y, 2) << "lettering from the first attack tables";
  EXPECT_NE(foods[4]->state, STATE::DAMAGE) << "the knock comes with the second pose";
  // The second pose follows 0.15 s later, with the knock-back.
  int frames = FramesUntil([&] { return foods[4]->state == STATE::DAMAGE; }, 60);
  EXPECT_NEAR(frames * STEP, 0.15f, 1.5f * STEP);
  EXPECT_EQ(main->sr->sprite, Textures::pucco_attack_2);
  EXPECT_EQ(main->pucco_se->sprite, Textures::pucco_attack_2_se);
  // One second later it wanders again.
  frames = FramesUntil([&] { return Wandering(); }, 120);
  EXPECT_NEAR(frames * STEP, 1.0f, 1.5f * STEP);
}

TEST_F(PlayerPucco, AFormWithOnePoseStrikesAtOnce) {
  Textures::pucco_attack_2 = nullptr;
  ASSERT_TRUE(Tap(4));
  FramesUntil([&] { return main->sr->sprite == Textures::pucco_attack_1; }, 300);
  EXPECT_EQ(foods[4]->state, STATE::DAMAGE);
}

TEST_F(PlayerPucco, AMixIsRefusedWhileAttackingAndAnAttackWhileEating) {
  KnockDown(2);
  ASSERT_TRUE(Tap(7));
  EXPECT_FALSE(Tap(2)) << "lying food while attacking";
  EXPECT_EQ(main->next_food[0], nullptr);
  FramesUntil([&] { return Wandering(); }, 600);

  ASSERT_TRUE(Tap(2)) << "lying food while wandering is a meal";
  EXPECT_EQ(main->state, STATE::MIX);
  FramesUntil([&] { return foods[2]->state == STATE::MIX; }, 300);
  ASSERT_EQ(foods[2]->state, STATE::MIX);
  EXPECT_FALSE(Tap(1)) << "walking food while eating";
  EXPECT_FALSE(Tap(2)) << "the creature being eaten";
}

TEST_F(PlayerPucco, AMealWritesTheExperienceAndRechargesTheSlotForOneToTwoMinutes) {
  KnockDown(3);
  ASSERT_TRUE(Tap(3));
  FramesUntil([&] { return foods[3]->state == STATE::MIX; }, 300);
  ASSERT_EQ(foods[3]->state, STATE::MIX);
  EXPECT_FALSE(foods[3]->running) << "the eaten creature leaves the field";
  EXPECT_EQ(main->sr->sprite, Textures::pucco_mix);
  EXPECT_EQ(main->pucco_se->sprite, Textures::pucco_mix_se);
  EXPECT_EQ(store.ints["PUCCO_EXP"], Data::PUCCO_EXP);
  EXPECT_EQ(store.ints["TOTAL_PUCCO_COUNT"], 1);

  // One second later the slot starts its recharge.
  int frames = FramesUntil([&] { return am->food_state[3] == FOOD_STATE::CHARGE; }, 120);
  EXPECT_NEAR(frames * STEP, 1.0f, 1.5f * STEP);
  int64_t charged = Now();
  EXPECT_EQ(store.strings["FOOD_CHARGE_TIME_3"], std::to_string(am->food_time[3]));
  EXPECT_EQ(store.strings["FOOD_CHARGE_LIMIT_3"], std::to_string(am->food_limit[3]));
  EXPECT_GE(am->food_limit[3], PuccoManager::CHARGE_MAX);
  EXPECT_LT(am->food_limit[3], int64_t{PuccoManager::CHARGE_MAX} + PuccoManager::CHARGE_SUB);
  EXPECT_TRUE(Wandering());

  FramesUntil([&] { return am->food_state[3] == FOOD_STATE::ENABLE; }, 121 * 60);
  ASSERT_EQ(am->food_state[3], FOOD_STATE::ENABLE);
  int64_t waited = Now() - charged;
  EXPECT_GE(waited, am->food_limit[3]);
  EXPECT_LT(waited, am->food_limit[3] + 2 * TICKS_PER_SECOND / 60);
  EXPECT_TRUE(foods[3]->running);
}

TEST_F(PlayerPucco, AtLevelSixTheFirstLineVanishesBeforeEachStrikeAndMealsRaisePower) {
  Data::level = 6;
  main->level = 6;
  ASSERT_TRUE(Tap(4));
  FramesUntil([&] { return !main->sr->enabled; }, 300);
  ASSERT_FALSE(main->sr->enabled);
  EXPECT_EQ(main->sr->sprite, Textures::pucco_attack_1);
  int hidden = FramesUntil([&] { return main->sr->enabled; }, 60);
  EXPECT_NEAR(hidden * STEP, 0.05f, 1.5f * STEP);
  FramesUntil([&] { return foods[4]->state == STATE::DOWN && Wandering(); }, 300);

  int exp = Data::exp;
  ASSERT_TRUE(Tap(4));
  FramesUntil([&] { return foods[4]->state == STATE::MIX; }, 300);
  ASSERT_EQ(foods[4]->state, STATE::MIX);
  EXPECT_EQ(Data::power, Data::POWER_EXP);
  EXPECT_EQ(store.ints["POWER"], Data::POWER_EXP);
  EXPECT_EQ(Data::exp, exp);
}

TEST_F(PlayerPucco, AQueuedMealWhoseCreatureGotUpIsSkipped) {
  KnockDown(3);
  KnockDown(6);
  ASSERT_TRUE(Tap(3));
  ASSERT_TRUE(Tap(6));
  foods[6]->Stop();
  foods[6]->Run();  // got up meanwhile
  FramesUntil([&] { return am->food_state[3] == FOOD_STATE::CHARGE; }, 600);
  FramesUntil([&] { return Wandering(); }, 120);
  EXPECT_TRUE(Wandering());
  EXPECT_EQ(main->current_food, nullptr);
  EXPECT_TRUE(foods[6]->running);
}

TEST_F(PlayerPucco, TheFinalFormOfTheSecondLineOnlyStands) {
  Data::pucco_type = 1;
  main->level = 7;
  Frames(1);
  Vector3 at = Pos(*main);
  for (int n = 0; n < 600; ++n) {
    Frames(1);
    ASSERT_FLOAT_EQ(Pos(*main).x, at.x);
    ASSERT_FLOAT_EQ(Pos(*main).y, at.y);
    ASSERT_EQ(main->sr->sprite, Textures::pucco_stay_1);
  }
  EXPECT_EQ(main->transform().local_scale.y, TYPE_2_SCALE.y);
}

TEST_F(PlayerPucco, TheQueueDropsOrdersBeyondTen) {
  main->current_food = main;
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) main->SetAttackFood(foods[i]);
  EXPECT_EQ(main->next_food[9], foods[9]);
  Pucco& eleventh = host->scene().Create("pucco").AddComponent<Pucco>();
  main->SetAttackFood(&eleventh);
  for (Pucco* slot : main->next_food) EXPECT_NE(slot, &eleventh);
  main->SetNextAttackFood();
  EXPECT_EQ(main->current_food, foods[0]);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(main->next_food[i], foods[i + 1]);
  EXPECT_EQ(main->next_food[9], nullptr);
}

}  // namespace
}  // namespace test
