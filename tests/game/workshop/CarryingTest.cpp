/*
 * Checks how counts move between the character's arms and the containers: a pile that gives, a
 * machine input and a shelf that take, and a machine output that refuses arms holding another
 * material. Each test builds a fresh WorkshopSite with a Line of containers on it, writes the
 * starting counts straight into the fields, puts the player on one container and steps simulated
 * time. Counts change first and the shown slots and arms follow with a delay, so checks made
 * shortly after a hand-over expect the two to differ.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;
using Material = Enum::typesOfMaterial;
using Kind = Enum::typesOfObject;

// The nearest two centres are 3 units apart, twice the 1.5 given as zone size on x and z, so a
// player put on one centre meets that container and not its neighbour.
constexpr engine::Vec3 kPileAt{4, 0, 0};
constexpr engine::Vec3 kMachineAt{0, 0, 4};
constexpr engine::Vec3 kOutputAt{4, 0, 4};
constexpr engine::Vec3 kShelfAt{-3, 0, 4};

// The containers of one table line: a pile of logs, a saw (input and output) and a table shelf.
struct Line {
  // Each object is switched on last, once its fields are filled, so that its components start with
  // slots and references in place. The output is built before the saw because the saw's
  // MachineStackObj has to point at it.
  explicit Line(WorkshopSite& s, int logs = 10) : site(s) {
    engine::GameObject& pileObject = s.addZone("Pile", kPileAt, {1.5f, 1, 1.5f}, "Stack");
    pile = pileObject.addComponent<Stack>();
    pile->Items = s.addSlots(pileObject, 12, logs);
    pile->CurrentNumberOfitems = logs;
    // Index of the last filled slot, one below the count: 10 logs in 12 slots give 9, and an empty
    // pile gives -1.
    pile->LastStackNumber = logs - 1;
    pileObject.setActive(true);

    engine::GameObject& outputObject = s.addZone("Output", kOutputAt, {1.5f, 1, 1.5f}, "MachinePick");
    output = outputObject.addComponent<MachineStack>();
    for (float x : {0.0f, 1.0f, 1.5f}) {
      engine::GameObject& way = s.world.createObject("Way", &outputObject.transform());
      way.transform().setPosition(kOutputAt + engine::Vec3(x, 1, 0));
      output->wayPointList.emplace_back(&way.transform());
    }
    engine::GameObject& product = s.world.createObject("Product", &outputObject.transform());
    // The product starts on the first waypoint, at offset 0 and one unit up, the place its slide
    // begins from.
    product.transform().setPosition(kOutputAt + engine::Vec3(0, 1, 0));
    output->Tables = &product;
    output->speed = 10;
    outputObject.setActive(true);

    engine::GameObject& machineObject = s.addZone("Saw", kMachineAt, {1.5f, 1, 1.5f}, "MachineDrop");
    machine = machineObject.addComponent<DropMachine>();
    // Limit and slot row have to agree: two places, two slots.
    machine->TotalSpaceToDrop = 2;
    machine->StackItems = s.addSlots(machineObject, 2);
    machine->MachineStackObj = &outputObject;
    machineObject.setActive(true);

    engine::GameObject& shelfObject = s.addZone("Shelf", kShelfAt, {1.5f, 1, 1.5f}, "ProductDropStack");
    shelf = shelfObject.addComponent<ProductStacks>();
    shelf->NumberOfItemsICanHold = 2;
    shelf->TableStack = s.addSlots(shelfObject, 2);
    shelfObject.setActive(true);
  }
  // Arms showing `material`.
  int armsShown(const std::vector<engine::Ref<engine::GameObject>>& row) const {
    int n = 0;
    for (const auto& arm : row) n += arm->activeSelf() ? 1 : 0;
    return n;
  }
  // Loads the arms without a pile. Kind and material are set before the loop, and the count goes
  // up before each objectAssigner call, so each call already sees the new item counted. Any
  // material but wood is carried as a made item.
  void carry(Material material, int count) {
    PlayerContainerItem& hands = *site.hands;
    hands.typeOfObject = material == Material::wood ? Kind::RawMaterial : Kind::MadeItems;
    hands.typeOfMaterial = material;
    for (int i = 0; i < count; ++i) {
      ++hands.CurrentItemsInHand;
      hands.objectAssigner();
    }
  }

  WorkshopSite& site;
  Stack* pile = nullptr;
  MachineStack* output = nullptr;
  DropMachine* machine = nullptr;
  ProductStacks* shelf = nullptr;
};

// Ten logs in the pile, room for four in the arms: 10 - 4 = 6 stay behind. The counts are final by
// 0.2 s, so the last log's 0.8 s delay is over by the check at 1.0 s.
TEST(WorkshopCarrying, TakesFromAPileUpToWhatTheArmsHold) {
  WorkshopSite s;
  Line line(s);
  s.placePlayer(kPileAt);
  s.stepSeconds(0.2);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 4) << "one more item on each stay step until the arms are full";
  EXPECT_EQ(line.pile->CurrentNumberOfitems, 6);
  EXPECT_EQ(s.hands->typeOfMaterial, Material::wood);
  EXPECT_FALSE(s.movement->canMove) << "held still while taking";
  EXPECT_EQ(line.armsShown(s.hands->WoodStacks), 0) << "the arms show each log 0.8 s after it was taken";
  s.stepSeconds(0.8);
  EXPECT_EQ(line.armsShown(s.hands->WoodStacks), 4);
  EXPECT_EQ(s.hands->wood, 4);
  EXPECT_TRUE(s.movement->canMove);
  EXPECT_TRUE(s.animator->isTriggerSet("CarryWood"));
  EXPECT_FALSE(s.hands->PickAnim) << "the carry animation starts with the first log only";
  s.stepSeconds(1.0);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 4);
  EXPECT_EQ(line.pile->CurrentNumberOfitems, 6);
  EXPECT_EQ(shownSlots(line.pile->Items), 6) << "each taken log's slot hides half a second later";
}

TEST(WorkshopCarrying, ArmsFullOfLogsTakeNoTablesFromAMachineOutput) {
  WorkshopSite s;
  Line line(s);
  line.carry(Material::wood, 2);
  // Stands for a finished table without running the saw, so there is something to refuse.
  line.output->CurrentNumberOfitems = 1;
  // Has to exist before the player arrives, or the refusal would be logged before anyone listens.
  engine::LogCapture log;
  s.placePlayer(kOutputAt);
  s.stepSeconds(0.5);
  EXPECT_TRUE(log.contains("cant pick up machine stack"));
  EXPECT_EQ(s.hands->CurrentItemsInHand, 2);
  EXPECT_EQ(line.output->CurrentNumberOfitems, 1);
}

TEST(WorkshopCarrying, PutsDownOnlyWhatFitsAndKeepsTheRest) {
  // Three items and two free places: two go in and one stays in the arms, into a machine input
  // whose output is busy (so the machine takes nothing out meanwhile) and onto a shelf.
  for (const bool intoMachine : {true, false}) {
    SCOPED_TRACE(intoMachine ? "machine input" : "shelf");
    WorkshopSite s;
    Line line(s);
    line.output->CurrentNumberOfitems = 1;  // a table waits: the saw cannot start
    line.carry(intoMachine ? Material::wood : Material::table, 3);
    s.placePlayer(intoMachine ? kMachineAt : kShelfAt);
    // Two put-downs take about two seconds, so 8 s leaves ample time for a third to show up in the
    // counts if the limit let it through.
    s.stepSeconds(8.0);
    EXPECT_EQ(s.hands->CurrentItemsInHand, 1);
    const int inside =
        intoMachine ? line.machine->CurrentNumberOfItemsHere : line.shelf->CurrentNumberOfitems;
    EXPECT_EQ(inside, 2);
    const SlotRow& slots = intoMachine ? line.machine->StackItems : line.shelf->TableStack;
    EXPECT_EQ(shownSlots(slots), 2);
    EXPECT_EQ(line.armsShown(intoMachine ? s.hands->WoodStacks : s.hands->TableStacks), 1);
    EXPECT_TRUE(s.movement->canMove);
  }
}

// Follows the whole rhythm with four logs: the first leaves at 0.9 s and the second at 0.9 + 1.2 =
// 2.1 s, just before the check at 2.15 s. At the same pace the others follow at 3.3 s and 4.5 s,
// well inside the last wait.
TEST(WorkshopCarrying, PutDownsComeOneAtATimeAfterAPause) {
  WorkshopSite s;
  Line line(s);
  // Line gives the saw two places; with four, the room never runs out and only the pauses hold the
  // logs back. The slot row grows along with the limit.
  line.machine->TotalSpaceToDrop = 4;
  line.machine->StackItems = s.addSlots(line.machine->gameObject(), 4);
  // A waiting table keeps the saw from starting, so the final count of 4 is not lowered by its
  // work.
  line.output->CurrentNumberOfitems = 1;
  line.carry(Material::wood, 4);
  s.placePlayer(kMachineAt);
  s.stepSeconds(0.85);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 4) << "the first put-down after taking waits 0.9 s";
  s.stepSeconds(0.15);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 3);
  s.stepSeconds(1.15);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 2) << "the next one 1.2 s later";
  s.stepSeconds(6.0);
  EXPECT_EQ(s.hands->CurrentItemsInHand, 0);
  EXPECT_EQ(line.machine->CurrentNumberOfItemsHere, 4);
  EXPECT_TRUE(s.animator->isTriggerSet("DropWood")) << "the last log";
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty"));
  EXPECT_TRUE(s.hands->handsEmpty);
  // Picking up the first log clears this flag; empty arms set it again, so the next load can start
  // the carry animation.
  EXPECT_TRUE(s.hands->PickAnim);
}

}  // namespace
}  // namespace workshop
