/*
 * Checks how goods are picked up, carried and put down, by placing a character on a zone and
 * stepping the world so that contacts do the work. Most cases build a small site with one holder
 * for the hands and only the zones they need, then read holding(), the shelf's
 * CurrentNumberOfitems and the animator's parameters. Effects follow an entry by some tenths of a
 * second, so the assertions depend on the simulated time added up before them. The last case
 * repeats a table drop in the loaded scene, with a pilot walking the character there.
 */
#include <gtest/gtest.h>

#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/points/DropTable.h"
#include "game/workshop/points/DropWoolBox.h"
#include "game/workshop/points/Raw_Stone.h"
#include "game/workshop/points/RockPickDrop.h"
#include "game/workshop/points/StatueLogHolder.h"
#include "game/workshop/points/StatuePickDrop.h"
#include "game/workshop/points/StoneLogHolder.h"
#include "game/workshop/points/TableHolderController.h"
#include "game/workshop/points/TableLogPickDrop.h"
#include "game/workshop/points/TshirtHolder.h"
#include "game/workshop/points/TshirtPickDrop.h"
#include "game/workshop/points/WoodHolderController.h"
#include "game/workshop/points/WoodLogPickDrop.h"
#include "game/workshop/points/WoolHolderController.h"
#include "game/workshop/props/WoolMachine.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopScene.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

// Item and shelf are about 6.7 units apart, so a character standing at one is clear of the other
// and a change can be traced to one zone.
constexpr engine::Vec3 kItemAt{3, 0, 0};
constexpr engine::Vec3 kShelfAt{-3, 0, 3};

// Activates the zone only after T is on it, so the component is in place when contacts begin. A
// picked-up item can be destroyed, which is why tests keep an engine::Ref to the returned object
// where they check its survival: the Ref turns false once the object is gone.
template <class T>
T& lyingItem(WorkshopSite& s, engine::Vec3 at, const std::string& name = "Lying") {
  engine::GameObject& object = s.addZone(name, at, {0.6f, 0.6f, 0.6f});
  T& point = *object.addComponent<T>();
  object.setActive(true);
  return point;
}

// Capacity and slots are set before activation and from the same number, so each product within
// the limit has a slot. The tag must suit the product in the hands: the cases use ProductDropCloth
// for shirts and ProductDropStack for tables and wool.
ProductStacks& shelfZone(WorkshopSite& s, const std::string& tag, int capacity = 4) {
  engine::GameObject& object = s.addZone("Shelf", kShelfAt, {1.2f, 1, 1.2f}, tag);
  ProductStacks& shelf = *object.addComponent<ProductStacks>();
  shelf.NumberOfItemsICanHold = capacity;
  shelf.TableStack = s.addSlots(object, capacity);
  object.setActive(true);
  return shelf;
}

// The character leaves the shelf, the hands show the next product, and it comes back to the shelf.
void backAtTheShelfWithAnother(WorkshopSite& s, LogHolder& hands) {
  // The step after leaving lets the world notice that contact ended, so the return counts as a new
  // entry. The character ends half a unit from the shelf's centre, and the caller must step on
  // before anything is dropped.
  s.walkAway();
  s.stepSeconds(0.1);
  hands.Enablelog();
  s.stepSeconds(0.1);
  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
}

// The pick-up has two stages, checked in order: about 0.12 s after the entry CarryWood is set
// while the hands are still empty, and by 0.42 s the log shows in them.
TEST(WorkshopPickUp, ALogWalkedIntoGoesIntoTheHands) {
  WorkshopSite s;
  WoodHolderController& hands = s.addHolder<WoodHolderController>();
  engine::Ref<WoodLogPickDrop> log(&lyingItem<WoodLogPickDrop>(s, kItemAt));
  s.step(1);
  s.placePlayer(kItemAt);
  s.stepSeconds(0.02);  // the enter step
  s.stepSeconds(0.1);
  EXPECT_TRUE(s.animator->getBool("CarryWood")) << "0.1 s after the entry";
  EXPECT_FALSE(hands.holding());
  s.stepSeconds(0.3);
  EXPECT_TRUE(hands.holding()) << "the log shows in the hands 0.4 s after the entry";
  // One more step, so that the removal of the lying log has taken effect before the Ref is read.
  s.step(1);
  EXPECT_FALSE(log) << "and the lying log is gone";
}

// The hands are filled before the character arrives. One second is more than twice the 0.4 s a log
// needs to reach the hands, so a wrong pick-up would have shown by then; ReadytoPick still being
// true shows the refused contact did not use up the stone.
TEST(WorkshopPickUp, ASecondItemOfAKindAlreadyHeldStaysWhereItLies) {
  WorkshopSite s;
  StoneLogHolder& hands = s.addHolder<StoneLogHolder>();
  hands.Enablelog();
  engine::Ref<RockPickDrop> stone(&lyingItem<RockPickDrop>(s, kItemAt));
  s.placePlayer(kItemAt);
  s.stepSeconds(1.0);
  EXPECT_TRUE(stone) << "the hands hold a stone already: a second would be lost";
  EXPECT_TRUE(stone->ReadytoPick);
}

// The product in the hands carries the same component as the lying ones: shown while it touches
// the character, it must not pick itself up; meeting the shelf's zone it goes onto the shelf once.
TEST(WorkshopPickAndDrop, TheTableInTheHandsGoesOntoTheShelfOnceAndHides) {
  WorkshopSite s;
  TableHolderController& hands = s.addHolder<TableHolderController, TableLogPickDrop>();
  ProductStacks& shelf = shelfZone(s, "ProductDropStack");
  hands.Enablelog();
  s.stepSeconds(0.5);
  // An ASSERT, because hands.log is dereferenced below and the test must stop here if it is gone.
  ASSERT_TRUE(hands.log) << "the hands' table did not pick itself up";
  EXPECT_TRUE(hands.holding());

  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(0.7);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 1);
  EXPECT_FALSE(hands.holding()) << "put down and hidden";
  TableLogPickDrop& part = *hands.log->getComponent<TableLogPickDrop>();
  // The part is spent after its drop, yet the next visit must add one more, so showing the table
  // again has to make it usable anew.
  EXPECT_FALSE(part.ReadytoDrop);

  // Back at the shelf with the table shown again: one more, not two.
  backAtTheShelfWithAnother(s, hands);
  s.stepSeconds(0.7);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 2);
  s.stepSeconds(2.0);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 2) << "a lingering contact adds nothing more";
}

// The second touch begins 0.1 s after the first and can fall within a drop still under way. The
// 1.5 s that follow leave time for a doubled drop to show as a count of 2.
TEST(WorkshopPickAndDrop, TwoTouchesOfTheShelfZoneAddOneProduct) {
  WorkshopSite s;
  TshirtHolder& hands = s.addHolder<TshirtHolder, TshirtPickDrop>();
  ProductStacks& shelf = shelfZone(s, "ProductDropCloth");
  hands.Enablelog();
  s.step(1);
  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(0.05);
  s.walkAway();
  s.stepSeconds(0.05);
  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(1.5);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 1);
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty"));
}

TEST(WorkshopPickAndDrop, AFullShelfLeavesTheProductInTheHands) {
  WorkshopSite s;
  TshirtHolder& hands = s.addHolder<TshirtHolder, TshirtPickDrop>();
  ProductStacks& shelf = shelfZone(s, "ProductDropCloth", 1);
  // Fills the only slot and waits 0.6 s before the hands get their shirt, so the contact meets a
  // shelf that is already full.
  shelf.addToStack();
  s.stepSeconds(0.6);
  hands.Enablelog();
  s.step(1);
  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(1.0);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 1);
  EXPECT_TRUE(hands.holding());
}

// The table in the hands goes onto a table shelf with room, and nowhere else: a machine's drop zone
// takes none, a full shelf leaves it in the hands.
TEST(WorkshopDropPoint, TheTableInTheHandsGoesOnlyOntoATableShelfWithRoom) {
  WorkshopSite s;
  TableHolderController& hands = s.addHolder<TableHolderController, DropTable>();
  ProductStacks& shelf = shelfZone(s, "ProductDropStack", 1);
  // Same place, size and tag as the hopper that accepts wool in the WoolLine cases, so what
  // differs is the component carried in the hands.
  s.addZone("Hopper", {0, 0, 4}, {1.2f, 1.5f, 1.2f}, "MachineDrop").setActive(true);
  hands.Enablelog();
  s.step(1);
  s.placePlayer({0, 0, 3.6f});
  s.stepSeconds(1.0);
  EXPECT_TRUE(hands.holding()) << "a machine takes no table";

  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(1.0);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 1);
  EXPECT_FALSE(hands.holding());
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty"));

  // The first table used up the capacity of 1, so this second visit is the full-shelf case.
  backAtTheShelfWithAnother(s, hands);
  s.stepSeconds(1.0);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 1);
  EXPECT_TRUE(hands.holding()) << "the shelf is full";
}

TEST(WorkshopPickAndDrop, AStatueStaysOnShowWhenPickedUp) {
  WorkshopSite s;
  StatueLogHolder& hands = s.addHolder<StatueLogHolder>();
  engine::Ref<StatuePickDrop> statue(&lyingItem<StatuePickDrop>(s, kItemAt));
  s.placePlayer(kItemAt);
  s.stepSeconds(0.5);
  EXPECT_TRUE(hands.holding());
  EXPECT_TRUE(statue) << "the statue stays where it stands";
  // Without emptying the hands here, the last expectation would pass on the first statue alone.
  hands.log->setActive(false);  // put down elsewhere
  s.walkAway();
  s.stepSeconds(0.1);
  s.placePlayer(kItemAt);
  s.stepSeconds(0.5);
  EXPECT_TRUE(hands.holding()) << "walking into it again takes another";
}

// Holds plain pointers into the site's world, so it must not outlive the site. No pointer joins
// the hands to the machine; the objects carry only their tags to be told apart by.
struct WoolLine {
  explicit WoolLine(WorkshopSite& s) {
    hands = &s.addHolder<WoolHolderController, DropWoolBox>();
    engine::GameObject& machineObject = s.world.createObject("WoolMachine");
    machineObject.setTag("WoolMachine");
    machine = machineObject.addComponent<WoolMachine>();
    hopper = &s.addZone("Hopper", {0, 0, 4}, {1.2f, 1.5f, 1.2f}, "MachineDrop");
    hopper->setActive(true);
    shelf = &shelfZone(s, "ProductDropStack");
  }
  WoolHolderController* hands = nullptr;
  WoolMachine* machine = nullptr;
  engine::GameObject* hopper = nullptr;
  ProductStacks* shelf = nullptr;
};

// Both triggers are set about 0.12 s after the entry while the wool is still shown; by 0.32 s it
// is hidden and the machine has begun. The further second would reveal a late addition to the
// shelf.
TEST(WorkshopDropPoint, WoolDroppedIntoTheHopperStartsTheWoolMachine) {
  WorkshopSite s;
  WoolLine line(s);
  line.hands->Enablelog();
  s.step(1);
  s.placePlayer({0, 0, 3.6f});
  s.stepSeconds(0.02);
  s.stepSeconds(0.1);
  EXPECT_TRUE(s.animator->isTriggerSet("DropWood"));
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty"));
  EXPECT_TRUE(line.hands->holding());
  s.stepSeconds(0.2);
  EXPECT_FALSE(line.hands->holding()) << "hidden 0.3 s after the entry";
  EXPECT_TRUE(line.machine->Begin) << "the wool machine works";
  s.stepSeconds(1.0);
  EXPECT_EQ(line.shelf->CurrentNumberOfitems, 0) << "the shelf is not touched";
}

// The character stands at the shelf and never visits the hopper, so Begin must come from the shelf
// drop itself.
TEST(WorkshopDropPoint, WoolBroughtToTheTableShelfAddsToItAndStillStartsTheMachine) {
  WorkshopSite s;
  WoolLine line(s);
  line.hands->Enablelog();
  s.step(1);
  s.placePlayer(kShelfAt + engine::Vec3(0, 0, -0.5f));
  s.stepSeconds(1.0);
  EXPECT_EQ(line.shelf->CurrentNumberOfitems, 1);
  EXPECT_TRUE(line.machine->Begin);
}

// Times add up from the entry: free at 0.45 s, held at 0.55 s, still held at 4.45 s and free at
// 4.55 s, which brackets a hold from 0.5 s to 4.5 s. The release also sets the speeds, 2.5 for
// walking and 7.5 for turning.
TEST(WorkshopRawSource, BreakingTheRockHoldsTheCharacterThenLeavesAStone) {
  WorkshopSite s;
  engine::GameObject& stoneTemplate = s.world.createTemplate("Stone");
  engine::GameObject& rockObject = s.addZone("Rock", {4, 0, 0}, {1, 1, 1}, "Stone");
  Raw_Stone& rock = *rockObject.addComponent<Raw_Stone>();
  rock.playeranim = s.animator;
  rock.rock = &stoneTemplate;
  engine::GameObject& spot = s.world.createObject("Spot");
  spot.transform().setPosition({5, 0, 0});
  rock.pos = &spot.transform();
  rockObject.setActive(true);
  s.step(1);
  s.placePlayer({4, 0, 0});
  s.stepSeconds(0.45);
  EXPECT_TRUE(s.movement->canMove);
  s.stepSeconds(0.1);
  EXPECT_FALSE(s.movement->canMove) << "held from 0.5 s";
  EXPECT_EQ(s.movement->MaxSpeed, 0);
  EXPECT_TRUE(s.animator->getBool("HitAnim"));
  s.stepSeconds(3.9);
  EXPECT_FALSE(s.movement->canMove);
  s.stepSeconds(0.1);
  EXPECT_TRUE(s.movement->canMove) << "released after 4 s";
  EXPECT_EQ(s.movement->MaxSpeed, 2.5f);
  EXPECT_EQ(s.movement->rotation_speed, 7.5f);
  EXPECT_FALSE(s.animator->getBool("HitAnim"));
  EXPECT_EQ(spot.transform().position(), s.world.find("Stone(Clone)")->transform().position());
  EXPECT_FALSE(rock.ReadytoSpawn);

  s.walkAway();
  s.stepSeconds(0.1);
  s.placePlayer({4, 0, 0});
  s.stepSeconds(5.0);
  EXPECT_TRUE(s.movement->canMove) << "spent: nothing until its machine arms it again";
}

class HandsScene : public test::WorkshopScene {};

// The table the log machine makes is carried in the hands; brought to the second table shelf it goes
// onto that shelf, not onto the first one the scene happens to list, and only once.
TEST_F(HandsScene, TheTableInTheHandsGoesOntoTheShelfItIsBroughtTo) {
  load();
  run(0.1);
  TableHolderController& hands = component<TableHolderController>("Player/TableHolder");
  ProductStacks& first = component<ProductStacks>("TableShelf1");
  ProductStacks& second = component<ProductStacks>("TableShelf2");
  hands.Enablelog();
  test::WorkshopPilot pilot(world, object("Player").transform());
  ASSERT_TRUE(pilot.walkTo(ground("TableShelf2/DropSpot")));
  pilot.wait(1.5);
  EXPECT_EQ(second.CurrentNumberOfitems, 1);
  EXPECT_EQ(first.CurrentNumberOfitems, 0);
  EXPECT_FALSE(hands.holding()) << "put down and hidden";
  pilot.wait(2.0);
  // Summing both shelves catches a late second product on either one.
  EXPECT_EQ(second.CurrentNumberOfitems + first.CurrentNumberOfitems, 1) << "one table, one product";
}

}  // namespace
}  // namespace workshop
