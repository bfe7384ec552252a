#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/Machine.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/money/CashCounter.h"
#include "game/workshop/player/PlayerContainerItem.h"
#include "game/workshop/points/LogHolder.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopRound.h"

// A whole workshop round from a recorded finger on the stick: tables from the saw and from the
// grove's log machine, shirts from the sheep's wool, statues from the quarry's stone, pipes from the
// foundry's ore; every area and machine bought on the way, every product shelved and sold.
namespace workshop {
namespace {

// The four kinds of product, each with its shelves and the holder that shows it in the hands.
struct Kind {
  const char* name;
  const char* holder;  // under the character
  std::initializer_list<const char*> shelves;
};
const Kind kKinds[] = {
    {"tables", "Player/TableHolder", {"TableShelf1", "TableShelf2"}},
    {"shirts", "Player/TshirtHolder", {"ClothArea/ClothShelf1", "ClothArea/ClothShelf2"}},
    {"statues", "Player/StatueHolder", {"StatueArea/StatueShelf1", "StatueArea/StatueShelf2"}},
    {"pipes", "Player/PipeHolder", {"PipeArea/PipeShelf1", "PipeArea/PipeShelf2", "PipeArea/PipeShelf3"}},
};

// Runs a leg of the route and stops the route at its first failure.
#define LEG(call)                  \
  do {                             \
    call;                          \
    if (HasFatalFailure()) return; \
  } while (false)

class FullWorkshopRound : public test::WorkshopRound {
 protected:
  FullWorkshopRound() : WorkshopRound("FullRound.jsonl") {}

  LevelMangement& level() { return *LevelMangement::instance; }
  money::CashCounter& counter() { return component<money::CashCounter>("Counter"); }
  PlayerContainerItem& arms() { return component<PlayerContainerItem>("Player"); }
  bool holding(const char* holder) { return component<LogHolder>(holder).holding(); }
  engine::GameObject* lying(const char* prefab) { return world.find(std::string(prefab) + "(Clone)"); }
  bool unlocked(const char* pad) { return component<Machine>(pad).isUnlock; }

  // --- the route's legs -------------------------------------------------------------------------
  // A floor point in the scene's screen-wise layout (right is world -X, up is world -Z).
  static engine::Vec3 at(float right, float up) { return {-right, 0, -up}; }
  void walk(test::WorkshopPilot& pilot, engine::Vec3 to) {
    ASSERT_TRUE(pilot.walkTo(to)) << "walking to " << to.x << "," << to.z;
  }
  void walkTo(test::WorkshopPilot& pilot, const char* path, float dx = 0, float dz = 0) {
    SCOPED_TRACE(path);
    walk(pilot, ground(path) + engine::Vec3(dx, 0, dz));
  }
  // Picks up the first lying copy of `prefab` (waiting up to `wait` s for it to appear).
  void pickUp(test::WorkshopPilot& pilot, const char* prefab, const char* holder, double wait) {
    SCOPED_TRACE(prefab);
    ASSERT_TRUE(pilot.waitUntil([&] { return lying(prefab) != nullptr; }, wait))
        << "no " << prefab << " came";
    walk(pilot, lying(prefab)->transform().position() * engine::Vec3(1, 0, 1));
    ASSERT_TRUE(pilot.waitUntil([&] { return holding(holder); }, 3)) << prefab << " not in the hands";
  }
  // Carries what the hands show into a machine's hopper (the hands are empty once it drops).
  void feed(test::WorkshopPilot& pilot, const char* hopper, const char* holder) {
    SCOPED_TRACE(hopper);
    walkTo(pilot, hopper, 0, 0.35f);
    ASSERT_TRUE(pilot.waitUntil([&] { return !holding(holder); }, 3)) << "nothing dropped into " << hopper;
  }
  void shelve(test::WorkshopPilot& pilot, const char* shelf, const char* holder) {
    SCOPED_TRACE(shelf);
    walkTo(pilot, (std::string(shelf) + "/DropSpot").c_str());
    ASSERT_TRUE(pilot.waitUntil([&] { return !holding(holder); }, 3)) << "not put on " << shelf;
  }
  // Waits until the pile and the balance make `amount`, then collects the pile.
  void collectUntil(test::WorkshopPilot& pilot, int amount, double wait) {
    SCOPED_TRACE(amount);
    auto enough = [&] {
      return level().BankBalance + 100 * static_cast<int>(counter().CashBundels.size()) >= amount &&
             counter().flightsInAir() == 0;
    };
    ASSERT_TRUE(pilot.waitUntil(enough, wait)) << "the sales never made " << amount;
    walkTo(pilot, "Counter", 0, -1.0f);
    ASSERT_TRUE(pilot.waitUntil([&] { return counter().CashBundels.empty(); }, 5));
  }
  void buy(test::WorkshopPilot& pilot, const char* pad) {
    SCOPED_TRACE(pad);
    walkTo(pilot, pad);
    ASSERT_TRUE(pilot.waitUntil([&] { return unlocked(pad); }, 5)) << pad << " not bought";
  }
  // One table off the saw's belt onto a table shelf.
  void tableFromTheSaw(test::WorkshopPilot& pilot, const char* shelf) {
    walkTo(pilot, "SawBench", -1.8f, 0.9f);
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().CurrentItemsInHand == 1 && arms().tables == 1; }, 25));
    walkTo(pilot, (std::string(shelf) + "/DropSpot").c_str());
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().CurrentItemsInHand == 0; }, 5));
  }

  // An area bought with its machine, then one product from its raw source to a shelf.
  struct Works {
    const char *areaPad, *machinePad, *source, *raw, *rawHolder, *hopper, *product, *productHolder, *shelf;
    const char* stepAside;  // where to stand clear of the product on show first (or null)
  };
  static constexpr Works kQuarry = {"QuarryPad",      "StoneMachinePad",     "StatueArea/Rock",
                                    "WorkshopStone",  "Player/StoneHolder",  "StoneWorks/Hopper",
                                    "WorkshopStatue", "Player/StatueHolder", "StatueArea/StatueShelf1",
                                    "StoneWorks"};
  static constexpr Works kFoundry = {
      "FoundryPad",        "MetalMachinePad", "PipeArea/Ore",      "WorkshopOreBox",      "Player/CoalHolder",
      "MetalWorks/Hopper", "WorkshopPipe",    "Player/PipeHolder", "PipeArea/PipeShelf1", nullptr};
  void makeAndShelve(test::WorkshopPilot& pilot, const Works& works) {
    LEG(buy(pilot, works.areaPad));
    LEG(buy(pilot, works.machinePad));
    LEG(walkTo(pilot, works.source, 0, 0.6f));
    LEG(pickUp(pilot, works.raw, works.rawHolder, 8));
    LEG(feed(pilot, works.hopper, works.rawHolder));
    LEG(pickUp(pilot, works.product, works.productHolder, 12));
    if (works.stepAside) walk(pilot, ground(works.stepAside) + engine::Vec3(1.5f, 0, 2.5f));
    LEG(shelve(pilot, works.shelf, works.productHolder));
  }

  void play(test::WorkshopPilot& pilot) {
    // Tables from the pile of logs, and the wool shed.
    LEG(walkTo(pilot, "LogPile", 0, 0.75f));  // the pile is solid: its front edge
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().wood == 4; }, 5));
    LEG(walkTo(pilot, "SawBench", 0.7f, 0.9f));
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().CurrentItemsInHand == 0; }, 10));
    LEG(tableFromTheSaw(pilot, "TableShelf1"));
    LEG(tableFromTheSaw(pilot, "TableShelf1"));
    LEG(collectUntil(pilot, 300, 90));
    LEG(buy(pilot, "WoolShedPad"));
    LEG(tableFromTheSaw(pilot, "TableShelf2"));
    LEG(tableFromTheSaw(pilot, "TableShelf2"));

    // Shirts: shear the sheep, the wool into the wool machine, the shirt onto a shelf; twice.
    for (int shirt = 0; shirt < 2; ++shirt) {
      LEG(walkTo(pilot, "ClothArea/Sheep"));
      LEG(pickUp(pilot, "WorkshopWoolBox", "Player/WoolHolder", 6));
      LEG(feed(pilot, "ClothArea/WoolMachine/Hopper", "Player/WoolHolder"));
      LEG(pickUp(pilot, "WorkshopShirt", "Player/TshirtHolder", 8));
      LEG(shelve(pilot, "ClothArea/ClothShelf1", "Player/TshirtHolder"));
    }

    // The quarry and its carver; a statue from the rock's stone.
    LEG(collectUntil(pilot, 400, 180));
    LEG(makeAndShelve(pilot, kQuarry));

    // The grove: plant, cut, the log through the log machine; the pile's new log through the saw.
    LEG(walk(pilot, at(-4.4f, 8.0f)));  // round the saw
    LEG(walkTo(pilot, "PlantPad"));
    ASSERT_TRUE(
        pilot.waitUntil([&] { return component<engine::Animator>("LogPile").stateName() == "Grown"; }, 10));
    LEG(walkTo(pilot, "TreeCutSpot"));
    LEG(pickUp(pilot, "WorkshopLog", "Player/LogHolder", 8));
    LEG(walkTo(pilot, "LogMachine", 0, 0.9f));
    ASSERT_TRUE(pilot.waitUntil([&] { return !holding("Player/LogHolder"); }, 3));
    LEG(pickUp(pilot, "WorkshopTable", "Player/TableHolder", 9));
    LEG(walk(pilot, at(0.2f, 8.4f)));  // round the saw's belt
    LEG(shelve(pilot, "TableShelf1", "Player/TableHolder"));
    LEG(walkTo(pilot, "LogPile", 0, 0.75f));
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().wood == 1; }, 5));
    LEG(walkTo(pilot, "SawBench", 0.7f, 0.9f));
    ASSERT_TRUE(pilot.waitUntil([&] { return arms().CurrentItemsInHand == 0; }, 5));
    LEG(tableFromTheSaw(pilot, "TableShelf1"));

    // The foundry and its smelter; a pipe from the vein's ore.
    LEG(collectUntil(pilot, 400, 180));
    LEG(makeAndShelve(pilot, kFoundry));

    // Everything sells; the last cash is collected.
    auto allSold = [&] {
      for (const Kind& kind : kKinds)
        for (const char* path : kind.shelves)
          if (component<ProductStacks>(path).CurrentNumberOfitems > 0) return false;
      return counter().flightsInAir() == 0;
    };
    ASSERT_TRUE(pilot.waitUntil(allSold, 240)) << "something is still on a shelf";
    pilot.wait(12);
    LEG(walkTo(pilot, "Counter", 0, -1.0f));
    ASSERT_TRUE(pilot.waitUntil([&] { return counter().CashBundels.empty(); }, 10));
    pilot.wait(1);
  }
};

TEST_F(FullWorkshopRound, ReplayedFromARecording) {
  ASSERT_NO_FATAL_FAILURE(startReplay());
  playUntil(215.0);
  const test::GoodsLedger& hands = ledger;

  // Every area and machine was bought, and the areas are saved.
  for (const char* pad : {"WoolShedPad", "QuarryPad", "FoundryPad", "StoneMachinePad", "MetalMachinePad"})
    EXPECT_TRUE(unlocked(pad)) << pad;
  EXPECT_EQ(store->getInt("isClothUnlocked"), 1);
  EXPECT_EQ(store->getInt("isStatueUnlocked"), 1);
  EXPECT_EQ(store->getInt("isPipeUnlocked"), 1);

  // Raw goods in, products out, with nothing lost or made twice on the way.
  EXPECT_EQ(hands.logsTaken, 5) << "the pile's four logs and the one its tree added";
  EXPECT_EQ(hands.logsIntoTheSaw, 5);
  EXPECT_EQ(hands.tablesOffTheBelt, 5) << "a table for each log";
  EXPECT_EQ(hands.tablesIntoTheArms, 5) << "each table off the belt is in the arms once";
  EXPECT_EQ(hands.tablesOutOfTheArms, 5);
  EXPECT_EQ(hands.pickedOf("Player/LogHolder"), 1) << "the felled tree's log";
  EXPECT_EQ(hands.putDownOf("Player/LogHolder"), 1) << "into the log machine";
  EXPECT_EQ(hands.pickedOf("Player/TableHolder"), 1) << "its table";
  EXPECT_EQ(hands.putDownOf("Player/TableHolder"), 1);
  EXPECT_EQ(hands.pickedOf("Player/WoolHolder"), 2);
  EXPECT_EQ(hands.putDownOf("Player/WoolHolder"), 2);
  EXPECT_EQ(hands.pickedOf("Player/TshirtHolder"), 2) << "a shirt for each box of wool";
  EXPECT_EQ(hands.putDownOf("Player/TshirtHolder"), 2);
  EXPECT_EQ(hands.pickedOf("Player/StoneHolder"), 1);
  EXPECT_EQ(hands.putDownOf("Player/StoneHolder"), 1);
  EXPECT_EQ(hands.pickedOf("Player/StatueHolder"), 1);
  EXPECT_EQ(hands.putDownOf("Player/StatueHolder"), 1);
  EXPECT_EQ(hands.pickedOf("Player/CoalHolder"), 1);
  EXPECT_EQ(hands.putDownOf("Player/CoalHolder"), 1);
  EXPECT_EQ(hands.pickedOf("Player/PipeHolder"), 1);
  EXPECT_EQ(hands.putDownOf("Player/PipeHolder"), 1);
  EXPECT_EQ(arms().CurrentItemsInHand, 0);

  // Every product put on a shelf was sold and paid for: the shelves and the pile are empty, and the
  // cash collected is one bundle of 100 per product.
  for (const Kind& kind : kKinds)
    for (const char* path : kind.shelves) {
      EXPECT_EQ(component<ProductStacks>(path).CurrentNumberOfitems, 0) << path;
      EXPECT_EQ(shownSlots(component<ProductStacks>(path).TableStack), 0) << path;
    }
  EXPECT_TRUE(counter().CashBundels.empty());
  const int products = 5 + 1 + 2 + 1 + 1;
  EXPECT_EQ(hands.collected, 100 * products);
  EXPECT_EQ(level().BankBalance, 100 + 100 * products - (200 + 300 + 100 + 300 + 100))
      << "100 to start, the sales, less the five pads";

  // A restart: the balance is the scene's again; the areas and, through them, their machines are back.
  load();
  run(0.1);
  EXPECT_EQ(level().BankBalance, 100);
  for (const char* pad : {"WoolShedPad", "QuarryPad", "FoundryPad", "StoneMachinePad", "MetalMachinePad"})
    EXPECT_TRUE(unlocked(pad)) << pad << " after the restart";
  EXPECT_TRUE(object("StoneWorks").activeSelf());
  EXPECT_TRUE(object("MetalWorks").activeSelf());
}

TEST_F(FullWorkshopRound, DISABLED_Record) {
  record([this](test::WorkshopPilot& pilot) { play(pilot); });
}

}  // namespace
}  // namespace workshop
