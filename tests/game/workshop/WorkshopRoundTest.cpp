#include <gtest/gtest.h>

#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/money/CashCounter.h"
#include "game/workshop/player/PlayerContainerItem.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopRound.h"

// The first workshop round, played from a recorded finger on the stick: logs from the pile into the
// saw, two tables from its belt onto the first table shelf, the customers' cash collected at the
// counter, and the wool shed's pad bought, which stays bought after a restart.
namespace workshop {
namespace {

class FirstWorkshopRound : public test::WorkshopRound {
 protected:
  FirstWorkshopRound() : WorkshopRound("FirstRound.jsonl") {}

  PlayerContainerItem& hands() { return component<PlayerContainerItem>("Player"); }
  Stack& pile() { return component<Stack>("LogPile"); }
  DropMachine& saw() { return component<DropMachine>("SawBench"); }
  MachineStack& belt() { return component<MachineStack>("SawBench/Output"); }
  ProductStacks& shelf() { return component<ProductStacks>("TableShelf1"); }
  money::CashCounter& counter() { return component<money::CashCounter>("Counter"); }
  DropMachine& woolShed() { return component<DropMachine>("WoolShedPad"); }

  // The route a player takes on a first visit; each leg waits for what the player would wait for.
  void play(test::WorkshopPilot& pilot) {
    auto spot = [this](const char* path, float dx, float dz) {
      return ground(path) + engine::Vec3(dx, 0, dz);
    };
    ASSERT_TRUE(pilot.walkTo(spot("LogPile", 0, 0.75f)));  // the pile is solid: its front edge
    ASSERT_TRUE(pilot.waitUntil([&] { return hands().CurrentItemsInHand == 4 && hands().wood == 4; }, 5));
    ASSERT_TRUE(pilot.walkTo(spot("SawBench", 0.7f, 0.9f)));
    ASSERT_TRUE(pilot.waitUntil([&] { return hands().CurrentItemsInHand == 0; }, 10));
    for (int table = 0; table < 2; ++table) {
      ASSERT_TRUE(pilot.walkTo(spot("SawBench", -1.8f, 0.9f)));
      ASSERT_TRUE(
          pilot.waitUntil([&] { return hands().CurrentItemsInHand == 1 && hands().tables == 1; }, 20));
      ASSERT_TRUE(pilot.walkTo(spot("TableShelf1", 0, -1.0f)));
      ASSERT_TRUE(pilot.waitUntil([&] { return hands().CurrentItemsInHand == 0; }, 5));
    }
    ASSERT_TRUE(pilot.waitUntil([&] { return counter().CashBundels.size() >= 2; }, 60));
    ASSERT_TRUE(pilot.walkTo(spot("Counter", 0, -1.0f)));
    ASSERT_TRUE(pilot.waitUntil([&] { return counter().CashBundels.empty(); }, 5));
    ASSERT_TRUE(pilot.walkTo(ground("WoolShedPad")));
    ASSERT_TRUE(pilot.waitUntil([&] { return woolShed().isUnlock; }, 10));
    pilot.wait(1.0);
  }
};

// Plays the route with the pilot and writes the recording the replay test plays back. Run it with
// --gtest_also_run_disabled_tests after changing the scene, then check the replay still passes.
TEST_F(FirstWorkshopRound, DISABLED_Record) {
  record([this](test::WorkshopPilot& pilot) { play(pilot); });
}

TEST_F(FirstWorkshopRound, ReplayedFromARecording) {
  ASSERT_NO_FATAL_FAILURE(startReplay());
  LevelMangement& level = *LevelMangement::instance;
  EXPECT_EQ(level.BankBalance, 100) << "the balance starts at the scene's value";
  playUntil(75.0, [&] { return woolShed().isUnlock; });
  playUntil(world.time().time() + 1.0);
  ASSERT_TRUE(woolShed().isUnlock) << "the round ends on the wool shed's pad";

  EXPECT_EQ(ledger.logsTaken, 4) << "the whole pile";
  EXPECT_EQ(ledger.logsIntoTheSaw, 4);
  EXPECT_EQ(shownSlots(pile().Items), 0);
  EXPECT_GE(ledger.tablesMade, 2);
  EXPECT_EQ(ledger.tablesOffTheBelt, 2);
  EXPECT_EQ(ledger.tablesIntoTheArms, 2) << "each table off the belt is in the arms once";
  EXPECT_EQ(ledger.tablesOutOfTheArms, 2);
  // Every table put down was sold and paid for: the shelf is empty again, no bundle is left.
  EXPECT_EQ(shelf().CurrentNumberOfitems, 0);
  EXPECT_EQ(shownSlots(shelf().TableStack), 0);
  EXPECT_TRUE(counter().CashBundels.empty());
  EXPECT_EQ(ledger.collected, 200) << "two bundles of 100, one per table sold";
  EXPECT_EQ(level.BankBalance, 100) << "100 to start, 200 collected, 200 paid";
  EXPECT_EQ(hands().CurrentItemsInHand, 0);
  EXPECT_TRUE(object("ClothArea").activeSelf());
  EXPECT_EQ(store->getInt("isClothUnlocked"), 1);
  EXPECT_EQ(world.find("Tutorial"), nullptr) << "the four arrows led the round and the tutorial is gone";

  // A restart: the balance is the scene's again, the wool shed is still open.
  load();
  run(0.1);
  EXPECT_EQ(LevelMangement::instance->BankBalance, 100);
  EXPECT_TRUE(woolShed().isUnlock);
  EXPECT_TRUE(object("ClothArea").activeSelf());
  EXPECT_FALSE(component<DropMachine>("QuarryPad").isUnlock);
}

}  // namespace
}  // namespace workshop
