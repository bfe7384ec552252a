/*
 * Checks the workshop's containers by stepping a small site and looking at their counts and shown
 * slots at chosen times: a pile that regrows, a machine feeding a belt, a shelf and a paid pad.
 * Pile, Saw and LookedPad set an object's fields before activating it and hand out plain pointers
 * into the site's world, so they must not outlive the site. A count and the slots it stands for
 * can change at different moments, so the timed checks sit just before and after such a change.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/view/WorldLabel.h"

#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/Machine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/PayPadLook.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

struct Pile {
  explicit Pile(WorkshopSite& s, int slots = 3) {
    engine::GameObject& object = s.addZone("Pile", {5, 0, 0}, {1, 1, 1}, "Stack");
    stack = object.addComponent<Stack>();
    // The pile waits this long twice for a harvest: the item lands after the first 2 s, and a
    // harvest asked for during the next 2 s is held until they end.
    stack->RechargeTime = 2;
    stack->Items = s.addSlots(object, slots);
    growing = &s.world.createObject("Growing", &object.transform());
    growing->setActive(false);
    stack->temptree = growing;
    object.setActive(true);
  }
  Stack* stack = nullptr;
  engine::GameObject* growing = nullptr;
};

TEST(WorkshopPile, AHarvestGrowsOneItemAfterTheRechargeTime) {
  WorkshopSite s;
  Pile pile(s);
  pile.stack->setWoodCut(true);
  s.step(1);
  EXPECT_TRUE(pile.growing->activeSelf()) << "the growing item shows at once";
  s.stepSeconds(1.0);
  pile.stack->setWoodCut(true);  // within the first wait: a second growth starts at once
  s.step(1);
  EXPECT_FALSE(pile.stack->woodCut);
  s.stepSeconds(1.0);
  EXPECT_EQ(pile.stack->CurrentNumberOfitems, 1) << "the first lands at 2 s";
  EXPECT_TRUE(pile.stack->CanTakeItem);
  s.stepSeconds(1.0);
  EXPECT_EQ(pile.stack->CurrentNumberOfitems, 2);
  EXPECT_EQ(pile.stack->LastStackNumber, 1);
  EXPECT_EQ(shownSlots(pile.stack->Items), 2);
  EXPECT_FALSE(pile.growing->activeSelf());
}

// The first growth holds the pile until 4 s: its item lands at 2 s, then comes the second wait. A
// harvest asked for at 3 s is still pending at 3.9 s, has been taken up by 4.1 s, and its item is
// there when checked at 6.1 s.
TEST(WorkshopPile, AHarvestDuringTheSecondWaitWaitsForIt) {
  WorkshopSite s;
  Pile pile(s);
  pile.stack->setWoodCut(true);
  s.stepSeconds(3.0);
  pile.stack->setWoodCut(true);
  s.stepSeconds(0.9);
  EXPECT_TRUE(pile.stack->woodCut) << "served once the first growth ends at 4 s";
  s.stepSeconds(0.2);
  EXPECT_FALSE(pile.stack->woodCut);
  s.stepSeconds(2.0);
  EXPECT_EQ(pile.stack->CurrentNumberOfitems, 2);
}

TEST(WorkshopPile, AFullPileGrowsNothing) {
  WorkshopSite s;
  Pile pile(s, 1);
  pile.stack->setWoodCut(true);
  s.stepSeconds(4.1);
  pile.stack->setWoodCut(true);
  s.stepSeconds(4.1);
  EXPECT_EQ(pile.stack->CurrentNumberOfitems, 1) << "the count never outruns the slots";
  EXPECT_FALSE(pile.growing->activeSelf());
}

struct Saw {
  explicit Saw(WorkshopSite& s) {
    engine::GameObject& outputObject = s.world.createObject("Output");
    outputObject.setActive(false);
    output = outputObject.addComponent<MachineStack>();
    // At speed 4 the product covers the 2 units to x = 2 in 0.5 s and the last unit in 0.25 s
    // more; the test's times after the product starts rest on these distances.
    for (float x : {0.0f, 2.0f, 3.0f}) {
      engine::GameObject& way = s.world.createObject("Way", &outputObject.transform());
      way.transform().setPosition({x, 1, 8});
      output->wayPointList.emplace_back(&way.transform());
    }
    product = &s.world.createObject("Product", &outputObject.transform());
    product->transform().setPosition({0, 1, 8});
    output->Tables = product;
    output->speed = 4;
    outputObject.setActive(true);

    engine::GameObject& machineObject = s.world.createObject("Saw");
    machineObject.setActive(false);
    machine = machineObject.addComponent<DropMachine>();
    machine->TotalSpaceToDrop = 3;
    machine->StackItems = s.addSlots(machineObject, 3);
    machine->MachineStackObj = &outputObject;
    working = &s.world.createObject("Working", &machineObject.transform());
    working->setActive(false);
    machine->fakeLog = working;
    machineObject.setActive(true);
  }
  MachineStack* output = nullptr;
  DropMachine* machine = nullptr;
  engine::GameObject* product = nullptr;
  engine::GameObject* working = nullptr;
};

TEST(WorkshopMachine, WorksSevenSecondsOnEachItemAndStartsOneProduct) {
  WorkshopSite s;
  Saw saw(s);
  for (int i = 0; i < 3; ++i) saw.machine->fillStack();
  s.stepSeconds(0.6);
  EXPECT_EQ(saw.machine->CurrentNumberOfItemsHere, 3) << "dropped items show 0.6 s later";
  EXPECT_EQ(shownSlots(saw.machine->StackItems), 3);
  // The work routine starts in the next frame.
  s.step(1);
  EXPECT_FALSE(saw.machine->CanDropItem) << "the input is full";
  const double began = s.world.time().time();
  // Steps by the gap between the target and the world's clock, so rounding to whole steps does not
  // add up from call to call. Targets must rise, as time cannot be stepped back.
  auto until = [&](double t) { s.stepSeconds(began + t - s.world.time().time()); };
  until(1.05);
  EXPECT_EQ(saw.machine->CurrentNumberOfItemsHere, 2) << "taken at 0.6 s";
  EXPECT_EQ(shownSlots(saw.machine->StackItems), 3);
  until(1.15);
  EXPECT_EQ(shownSlots(saw.machine->StackItems), 2) << "its slot hides at 1.1 s";
  EXPECT_FALSE(saw.working->activeSelf());
  until(1.25);
  EXPECT_TRUE(saw.working->activeSelf()) << "working from 1.2 s";
  EXPECT_TRUE(saw.machine->CanDropItem);
  until(8.15);
  EXPECT_FALSE(saw.output->StartMoving);
  until(8.25);
  EXPECT_TRUE(saw.output->StartMoving) << "the product starts at 8.2 s";
  EXPECT_FALSE(saw.working->activeSelf());

  // Ready at the second-to-last waypoint (2 units at 4 per second), then it slides on to the last.
  until(8.65);
  EXPECT_EQ(saw.output->CurrentNumberOfitems, 0);
  until(8.8);
  EXPECT_EQ(saw.output->CurrentNumberOfitems, 1);
  until(9.3);
  EXPECT_LT(glm::distance(saw.product->transform().position(), engine::Vec3(3, 1, 8)), 1e-4f);
  EXPECT_FALSE(saw.output->CanTakeItem);

  // While the product waits the machine takes nothing more; taking it re-arms the output.
  until(14);
  EXPECT_EQ(saw.machine->CurrentNumberOfItemsHere, 2);
  // The test does the taker's part itself: it lowers the count, then starts the reset that has the
  // product back within 0.55 s. StartMoving stays true until then, although the product has long
  // stopped at the belt's end.
  saw.output->CurrentNumberOfitems -= 1;
  saw.output->startEmptyStackAnimation();
  until(14.45);
  EXPECT_TRUE(saw.output->StartMoving);
  until(14.55);
  EXPECT_FALSE(saw.output->StartMoving);
  EXPECT_LT(glm::distance(saw.product->transform().position(), engine::Vec3(0, 1, 8)), 1e-4f)
      << "back at the start";
  until(16);
  EXPECT_EQ(saw.machine->CurrentNumberOfItemsHere, 1) << "the next item goes in";
}

TEST(WorkshopShelf, TakesProductsUpToItsCapacity) {
  WorkshopSite s;
  engine::GameObject& object = s.world.createObject("Shelf");
  object.setActive(false);
  ProductStacks& shelf = *object.addComponent<ProductStacks>();
  shelf.NumberOfItemsICanHold = 4;
  shelf.TableStack = s.addSlots(object, 4);
  object.setActive(true);
  // Each call counts at once, before its product shows: 4 - 5 = -1. The extra one is gone from
  // totalItems by the time the deliveries have landed.
  for (int i = 0; i < 5; ++i) shelf.addToStack();
  EXPECT_EQ(shelf.roomLeft(), -1) << "deliveries on their way count against the room";
  s.stepSeconds(0.55);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 4) << "every slot shown: the fifth shows nothing";
  EXPECT_EQ(shelf.totalItems, 4);
  EXPECT_FALSE(shelf.CanAddItems);
  EXPECT_TRUE(shelf.CanGiveItems);
  // No step runs between the two takes, so the second must look past the slot the first has
  // claimed: 4 - 2 = 2 stay shown.
  shelf.takeHighest();
  shelf.takeHighest();
  s.stepSeconds(0.55);
  EXPECT_EQ(shelf.CurrentNumberOfitems, 2) << "two takes hide two different slots";
  EXPECT_EQ(shownSlots(shelf.TableStack), 2);
  EXPECT_TRUE(shelf.CanAddItems);
}

struct PadCase {
  int price, balance, balanceAfter;
  bool unlocked;
};

class WorkshopPad : public ::testing::TestWithParam<PadCase> {};

// A step takes the least of 50, the price still owed and the money in the bank. For 120 that is
// 50, 50 and 20; with 30 against a price of 100 the pad gets 30 and stays locked, with the balance
// at 0.
TEST_P(WorkshopPad, TakesStepsOfFiftyWithoutOverdrawingOrOverpaying) {
  const PadCase c = GetParam();
  WorkshopSite s(c.balance);
  engine::GameObject& object = s.addZone("Pad", {3, 0, 0}, {1, 0.5f, 1});
  Machine& pad = *object.addComponent<Machine>();
  pad.unlocking_cost = c.price;
  engine::GameObject& opened = s.world.createObject("Opened");
  opened.setActive(false);
  pad.Envomrent = &opened;
  object.setActive(true);
  s.step(1);
  EXPECT_EQ(pad.currentHold, c.price);

  s.placePlayer({3, 0, 0});
  s.stepSeconds(1.5);
  EXPECT_EQ(pad.currentPaid, c.balance - c.balanceAfter);
  EXPECT_EQ(s.level->BankBalance, c.balanceAfter);
  EXPECT_GE(s.level->BankBalance, 0);
  EXPECT_EQ(pad.isUnlock, c.unlocked);
  EXPECT_EQ(opened.activeSelf(), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Prices, WorkshopPad,
                         ::testing::Values(PadCase{200, 1000, 800, true},  // four steps, then open
                                           PadCase{120, 1000, 880, true},  // the last step takes 20
                                           PadCase{100, 30, 0, false},     // never below 0
                                           PadCase{0, 0, 0, true}));       // free: opens at once

TEST(WorkshopPadSteps, PaysAStepEveryTwentiethOfASecondWithABundleEach) {
  WorkshopSite s(1000);
  engine::GameObject& object = s.addZone("Pad", {3, 0, 0}, {1, 0.5f, 1});
  Machine& pad = *object.addComponent<Machine>();
  pad.unlocking_cost = 200;
  object.setActive(true);
  s.placePlayer({3, 0, 0});
  // 0.045 s is under the twentieth of a second between steps, so one step is paid. The other three
  // need 0.15 s more, which the next 0.2 s covers.
  s.stepSeconds(0.045);
  EXPECT_EQ(pad.currentPaid, 50);
  EXPECT_EQ(s.counter->flightsInAir(), 1) << "a bundle flies from the character to the pad";
  s.stepSeconds(0.2);
  EXPECT_EQ(pad.currentPaid, 200);
  EXPECT_TRUE(pad.isUnlock);
  s.stepSeconds(1.0);
  EXPECT_EQ(s.counter->flightsInAir(), 0);
}

// A pad with its look: the fill plate under a frame of its own, and the price label.
struct LookedPad {
  LookedPad(WorkshopSite& s, int price) {
    engine::GameObject& object = s.addZone("Pad", {3, 0, 0}, {1, 0.5f, 1});
    pad = object.addComponent<Machine>();
    pad->unlocking_cost = price;
    engine::GameObject& look = s.world.createObject("Look", &object.transform());
    label = s.world.createObject("Label", &look.transform()).addComponent<engine::WorldLabel>();
    pad->currentBalanceDesplay = label;
    pad->worldCanvas = &look;
    fill = &s.world.createObject("Fill", &look.transform());
    fill->transform().setLocalPosition({0, 0.06f, 0});
    fill->setActive(false);
    PayPadLook* shown = object.addComponent<PayPadLook>();
    shown->pad = pad;
    shown->fill = &fill->transform();
    shown->width = 1.3f;
    object.setActive(true);
  }
  float fillScale() const { return fill->transform().localScale().x; }
  // The plate scales about its centre, so its near edge is the centre less half the shown width,
  // 0.65 being half of 1.3. At a half share the centre must be at -0.325: -0.325 - 0.65 * 0.5 =
  // -0.65.
  float fillNearEdge() const { return fill->transform().localPosition().x - 0.65f * fillScale(); }
  Machine* pad = nullptr;
  engine::WorldLabel* label = nullptr;
  engine::GameObject* fill = nullptr;
};

TEST(WorkshopPadLook, TheFillGrowsFromOneEdgeWithWhatIsPaidAndStaysWhenTheCharacterLeaves) {
  WorkshopSite s(100);
  LookedPad p(s, 200);
  s.step(2);
  EXPECT_FALSE(p.fill->activeSelf()) << "nothing paid, no fill";
  EXPECT_FLOAT_EQ(p.pad->PaidShare(), 0.0f);

  s.placePlayer({3, 0, 0});
  s.stepSeconds(0.5);  // the balance of 100 pays two steps of 50
  s.walkAway();
  s.stepSeconds(0.5);
  EXPECT_EQ(p.pad->currentPaid, 100);
  EXPECT_FLOAT_EQ(p.pad->PaidShare(), 0.5f);
  ASSERT_TRUE(p.fill->activeSelf()) << "the paid half stays shown";
  EXPECT_NEAR(p.fillScale(), 0.5f, 1e-5f);
  EXPECT_NEAR(p.fillNearEdge(), -0.65f, 1e-5f) << "it grows from the pad's -X edge";
  EXPECT_NEAR(p.fill->transform().localPosition().y, 0.06f, 1e-6f) << "it stays on the plate";
}

// With a price of 0 the paid share would be 0 divided by 0; it has to read as 0, and the fill
// stays hidden although the pad is open.
TEST(WorkshopPadLook, AFreePadShowsNoFill) {
  WorkshopSite s(100);
  LookedPad p(s, 0);
  s.placePlayer({3, 0, 0});
  s.stepSeconds(0.3);
  EXPECT_TRUE(p.pad->isUnlock);
  EXPECT_FLOAT_EQ(p.pad->PaidShare(), 0.0f);
  EXPECT_FALSE(p.fill->activeSelf());
}

TEST(WorkshopPadLook, ThePriceLeftReadsInShortForm) {
  struct Case {
    int price, balance;
    const char* shown;
  };
  // The label shows what is still owed: 2000 less ten steps of 50 leaves 1500, or 1.5K. It gives
  // 1.25K for 1250 where GetSmplifiedCost gives 1.2K, so the two short forms are not
  // interchangeable.
  for (const Case c : {Case{300, 0, "300"}, Case{1250, 0, "1.25K"}, Case{2000, 500, "1.5K"}}) {
    WorkshopSite s(c.balance);
    LookedPad p(s, c.price);
    s.placePlayer({3, 0, 0});
    s.stepSeconds(1.0);
    EXPECT_EQ(p.label->text, c.shown) << "price " << c.price << ", paid " << p.pad->currentPaid;
  }
}

}  // namespace
}  // namespace workshop
