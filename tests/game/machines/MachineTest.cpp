/*
 * Drives a machine through whole visits: logs from a carrier's stack go into the input, a timed
 * cycle turns each into a chair or a table, and the goods are taken at an output point. The
 * fixture builds the machine switched off, wires its slots, labels and trigger points, and
 * switchOn starts it. Tests then move the player or a worker onto a point and away again, let
 * cycles pass, and read stacks, slots, labels, panel colours and the animator's flag. Visits run
 * on the same clock as the cycles, so the frames they take count towards a running cycle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/view/MeshLook.h"
#include "engine/view/WorldLabel.h"
#include "game/machines/MachineController.h"
#include "game/machines/MachineTrigger.h"
#include "game/player/PickUpObject.h"
#include "game/startup/GameData.h"
#include "tests/game/support/GameSite.h"
#include "tests/game/support/ShopChainSite.h"

namespace Generic {
namespace {

using test::GameSite;
using test::ShopChainSite;
constexpr Holding_item kLog = Holding_item::tree_log;
constexpr Holding_item kChair = Holding_item::furniture_chair;
constexpr Holding_item kTable = Holding_item::furniture_table;
constexpr engine::Vec3 kAway{-6, 0, 0};
constexpr engine::Vec3 kInputAt{6, 0, 0};
// The three points stand four units apart along z, more than the 1.5 their boxes are given, so the
// boxes don't overlap and a visit to one point is not a visit to its neighbour.
constexpr engine::Vec3 kOutputAt{6, 0, 4};
constexpr engine::Vec3 kSecondOutputAt{6, 0, 8};
// Seconds per item. Waits are written as a number of cycles plus a small margin, such as 2 *
// kCycle + 0.2, so that the last item is already out but the next one is not.
constexpr float kCycle = 2.0f;

const engine::Color kNormal{1, 1, 1, 1};
const engine::Color kMax{1, 0, 0, 1};

int count(const std::vector<Holding_item>& items, Holding_item kind) {
  return static_cast<int>(std::count(items.begin(), items.end(), kind));
}

// A slot is filled when its object is switched on. Every entry must refer to an object, since it
// is read without a null check.
int shownSlots(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](auto& s) { return s->activeSelf(); }));
}

// A saw built in code next to the player's site: input slots for logs, and either one output point
// (tables) or two output groups (chairs and tables), each point with a panel and a count label.
class Machine : public ::testing::Test {
 protected:
  // Runs before any machine is built. The templates cover the three kinds these tests carry, and
  // the two colours are what the points' panels are compared with later.
  void SetUp() override {
    for (Holding_item kind : {kLog, kChair, kTable}) site.addItemTemplate(kind);
    data = site.managerObject->addComponent<GameData>();
    data->onNormalColour = kNormal;
    data->onMaxColour = kMax;
    site.manager->data_holder = data;
  }

  // The panel sits on the trigger's own object, so switching the point off hides both. Output
  // points are made with the item none: what they give comes from the machine's own list of kinds
  // per slot.
  MachineTrigger& makePoint(const std::string& name, engine::Vec3 at, TriggerType type, Holding_item item) {
    engine::GameObject& object = site.addTriggerBox(name, at, {1.5f, 1, 1.5f});
    MachineTrigger& point = *object.addComponent<MachineTrigger>();
    point.type = type;
    point.item = item;
    point.boxPanel = object.addComponent<engine::MeshLook>();
    return point;
  }
  // Hangs the label under machineObject, so makeBody must have run first; makeSlots needs the
  // same.
  engine::WorldLabel* makeLabel(const std::string& name) {
    return site.world.createObject(name, &machineObject->transform()).addComponent<engine::WorldLabel>();
  }
  // Names count from 1, as in "Chair1" and "Chair2". A test tells chairs from tables by how these
  // names begin, so the prefix matters.
  std::vector<engine::Ref<engine::GameObject>> makeSlots(const std::string& name, int n) {
    std::vector<engine::Ref<engine::GameObject>> slots;
    for (int i = 1; i <= n; ++i)
      slots.emplace_back(&site.world.createObject(name + std::to_string(i), &machineObject->transform()));
    return slots;
  }

  // A single-output machine giving tables.
  MachineController& makeSaw(int inputs, int outputs, const std::string& name = "Saw") {
    // Comes first because it sets machineObject, which the labels and slots below are attached to.
    MachineController& saw = makeBody(inputs, name);
    saw.output_trigger = &makePoint(name + "Output", kOutputAt, TriggerType::output, Holding_item::none);
    saw.outputText = makeLabel("OutputLabel");
    saw.pickupItems = makeSlots("Table", outputs);
    // Runs parallel to pickupItems, with one kind for each output slot, so both must have the same
    // length.
    saw.holding_Items.assign(static_cast<std::size_t>(outputs), kTable);
    return saw;
  }
  // Two output groups: chairs at the first output point, tables at the second.
  MachineController& makeGroupSaw(int inputs, int chairs, int tables) {
    MachineController& saw = makeBody(inputs, "Saw");
    saw.isMoreThenOne = true;
    // Filled by position: the slots, the count of filled ones, the kind for each slot, the output
    // point and the count label. The slots and the kinds must be equally many.
    PickUpObejctDataClass chairGroup{
        makeSlots("Chair", chairs), 0, std::vector<Holding_item>(static_cast<std::size_t>(chairs), kChair),
        &makePoint("ChairOutput", kOutputAt, TriggerType::output, Holding_item::none),
        makeLabel("ChairLabel")};
    PickUpObejctDataClass tableGroup{
        makeSlots("Table", tables), 0, std::vector<Holding_item>(static_cast<std::size_t>(tables), kTable),
        &makePoint("TableOutput", kSecondOutputAt, TriggerType::output, Holding_item::none),
        makeLabel("TableLabel")};
    // The machine's flat slot list holds the same objects as the groups, chairs before tables.
    // With two of each, indices 0 and 1 are chairs and 2 and 3 are tables. This has to stay in
    // step with the groups, as tests read both.
    for (auto* group : {&chairGroup, &tableGroup})
      saw.pickupItems.insert(saw.pickupItems.end(), group->pickupItems.begin(), group->pickupItems.end());
    saw.machinePickUpObjects = {chairGroup, tableGroup};
    return saw;
  }

  // Builds what both kinds of machine share: the body, the animator and the input side. It points
  // machineObject at the new machine, so from then on switchOn and the helpers that add labels and
  // slots work on the latest one built, while references to an earlier machine still reach that
  // one.
  MachineController& makeBody(int inputs, const std::string& name) {
    machineObject = &site.world.createObject(name);
    machineObject->transform().setPosition({10, 0, 0});
    auto* animator = machineObject->addComponent<engine::Animator>();
    animator->setController("Machine");
    // Switched on once every field is set, as a scene would load it.
    machineObject->setActive(false);
    MachineController& saw = *machineObject->addComponent<MachineController>();
    saw.machine_Anim = animator;
    saw.machineAnimTimeInSec = kCycle;
    saw.machine_log = &site.world.createObject("LogInside", &machineObject->transform());
    saw.input_trigger = &makePoint(name + "Input", kInputAt, TriggerType::input, kLog);
    saw.inputText = makeLabel("InputLabel");
    saw.inputRaw_itemes = makeSlots("Raw", inputs);
    return saw;
  }
  // The step lets the machine start up before a test reads its labels or visits a point.
  void switchOn() {
    machineObject->setActive(true);
    site.step();
  }

  // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but goes on
  // with fewer items on the stack.
  void give(StackController& stack, Holding_item kind, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(stack.AddItem(kind));
  }
  // Goes onto the point for two steps and away for two. Leaving matters: the next visit to the
  // same point then begins a new contact. A visit costs four steps of cycle time in all.
  void visit(engine::Vec3 at) {
    site.placePlayer(at);
    site.step(2);
    site.placePlayer(kAway);
    site.step(2);
  }
  // The worker waits four units from the player's own waiting place, so the two don't stand on one
  // spot.
  void workerVisit(Worker& worker, engine::Vec3 at) {
    worker.transform().setPosition(at);
    site.step(2);
    worker.transform().setPosition(kAway + engine::Vec3(0, 0, -4));
    site.step(2);
  }
  // Reads the animation's flag, which is separate from isMachineRunning; tests check both to see
  // that they stop together.
  bool generating(const MachineController& saw) const { return saw.machine_Anim->getBool("GeneratingItem"); }

  GameSite site;
  GameData* data = nullptr;
  engine::GameObject* machineObject = nullptr;
};

// The road of the logs: from the heap onto the stack, into the saw, out as chairs and tables, once
// the chair shelf is open.
TEST_F(Machine, LogsFromTheHeapComeOutAsFurnitureOnThePlayersStack) {
  // The shops stand far from the machine's points, so the visits below don't touch them.
  ShopChainSite shops(site, {-20, 0, -20});
  engine::GameObject& heap = site.addTriggerBox("LogPickUp", {0, 0, 6}, {2, 1, 2});
  PickUpObject& pickUp = *heap.addComponent<PickUpObject>();
  for (int i = 0; i < 4; ++i)
    pickUp.pickup_item_list.push_back({kLog, &site.world.createObject("Log", &heap.transform())});
  MachineController& saw = makeGroupSaw(4, 2, 2);
  MachineTrigger& chairs = *saw.machinePickUpObjects[0].output_trigger;
  // Ties the chair output to shop section 0. The table output gets no such check, so tables can be
  // taken while that section is locked.
  chairs.isCheckShopUnlock = true;
  chairs.shopUnlockIndex = 0;
  switchOn();
  EXPECT_FALSE(chairs.gameObject().activeSelf()) << "the output waits for the first production";

  visit({0, 0, 6});
  ASSERT_EQ(site.stack->itemType_list, std::vector<Holding_item>(4, kLog));
  visit(kInputAt);
  EXPECT_TRUE(site.stack->itemType_list.empty());
  EXPECT_TRUE(generating(saw));
  EXPECT_EQ(saw.inputText->text, "3/4") << "one log went straight into the saw";

  // Four logs at one cycle each, about 8.2 s with the margin, fill the two chair and two table
  // slots exactly.
  site.stepSeconds(4 * kCycle + 0.2);
  EXPECT_EQ(saw.pickUpItemCount, 4);
  EXPECT_FALSE(generating(saw));
  EXPECT_EQ(saw.inputText->text, "0/4");
  EXPECT_EQ(saw.machinePickUpObjects[0].outputText->text, "2/2");
  EXPECT_EQ(chairs.boxPanel->color, kMax);
  ASSERT_TRUE(chairs.gameObject().activeSelf());

  visit(kOutputAt);
  EXPECT_TRUE(site.stack->itemType_list.empty()) << "the chair shelf is still locked";
  EXPECT_EQ(site.bubbleText(), "Shop is locked");

  // Passing false unlocks the section. Each output hands over only its own group, so both points
  // have to be visited to empty the machine.
  shops.controller->shopData[0].CurrentLockStat(false);
  visit(kOutputAt);
  visit(kSecondOutputAt);
  EXPECT_EQ(count(site.stack->itemType_list, kChair), 2);
  EXPECT_EQ(count(site.stack->itemType_list, kTable), 2);
  EXPECT_EQ(saw.pickUpItemCount, 0);
  EXPECT_EQ(saw.machinePickUpObjects[1].outputText->text, "0/2");
  EXPECT_EQ(chairs.boxPanel->color, kNormal);
}

// Feeding takes only what fits; a full input tells the player and takes nothing.
TEST_F(Machine, FeedingStopsAtFreeSlotsAndAFullInputSaysSo) {
  MachineController& saw = makeSaw(3, 4);
  // A cycle this long never ends within the test, so after the first log goes inside, the input
  // count changes only through feeding.
  saw.machineAnimTimeInSec = 100;
  switchOn();
  EXPECT_EQ(saw.inputText->text, "0/3");
  EXPECT_EQ(saw.outputText->text, "0/4");
  // Five logs meet three slots. The first visit takes three, and one of them goes into the saw: 2
  // left, "2/3". The second takes one for the free slot: 1 left, "3/3". The third takes none.
  give(*site.stack, kLog, 5);

  visit(kInputAt);
  EXPECT_EQ(count(site.stack->itemType_list, kLog), 2);
  EXPECT_EQ(saw.inputText->text, "2/3");
  visit(kInputAt);
  EXPECT_EQ(count(site.stack->itemType_list, kLog), 1);
  EXPECT_EQ(saw.inputText->text, "3/3");
  EXPECT_EQ(saw.input_trigger->boxPanel->color, kMax);
  EXPECT_FALSE(site.bubbleShown());

  visit(kInputAt);
  EXPECT_EQ(count(site.stack->itemType_list, kLog), 1);
  EXPECT_TRUE(site.bubbleShown());
  EXPECT_EQ(site.bubbleText(), "Machine is full");
}

// A full output stops the machine with raw items left; taking what the stack can hold leaves the
// rest and starts the next cycle at once.
TEST_F(Machine, AFullOutputWaitsAndTakingRestartsIt) {
  MachineController& saw = makeSaw(3, 2);
  switchOn();
  give(*site.stack, kLog, 3);
  visit(kInputAt);
  // Two cycles fill both output slots, so the third log stays in the input and the count reads
  // "1/3".
  site.stepSeconds(2 * kCycle + 0.2);
  EXPECT_EQ(saw.pickUpItemCount, 2);
  EXPECT_EQ(saw.inputText->text, "1/3");
  EXPECT_FALSE(generating(saw));
  EXPECT_FALSE(saw.isMachineRunning);

  // With room for one item, the player takes one of the two tables, which leaves one shown and one
  // slot free.
  site.stack->maxLimit = 1;
  // Has to exist before the visit whose message it is to catch.
  engine::LogCapture log;
  visit(kOutputAt);
  EXPECT_EQ(site.stack->itemType_list, std::vector<Holding_item>{kTable});
  EXPECT_EQ(saw.pickUpItemCount, 1);
  EXPECT_EQ(shownSlots(saw.pickupItems), 1);
  EXPECT_TRUE(log.contains("Max limit reached"));
  EXPECT_EQ(site.bubbleText(), "Can't carry more");
  EXPECT_TRUE(generating(saw)) << "the freed slot lets the last log go in";
  EXPECT_EQ(saw.inputText->text, "0/3");

  site.stepSeconds(kCycle + 0.2);
  EXPECT_EQ(saw.pickUpItemCount, 2);
  EXPECT_FALSE(generating(saw));
}

// Taking goods during a cycle starts no second one: the raw items wait, and the running cycle's
// item shows at its due time.
TEST_F(Machine, TakingDuringACycleKeepsOneCycle) {
  MachineController& saw = makeSaw(3, 3);
  switchOn();
  give(*site.stack, kLog, 1);
  visit(kInputAt);
  // A first item is made only because the output point stays hidden until production has finished
  // once, and the take during a cycle below needs it shown.
  site.stepSeconds(kCycle + 0.2);
  ASSERT_TRUE(saw.output_trigger->gameObject().activeSelf()) << "shown once production first finished";

  give(*site.stack, kLog, 3);
  visit(kInputAt);
  site.stepSeconds(kCycle + 0.4);
  ASSERT_EQ(saw.pickUpItemCount, 2);
  visit(kOutputAt);
  EXPECT_EQ(site.stack->itemType_list, std::vector<Holding_item>(2, kTable));
  EXPECT_EQ(saw.inputText->text, "1/3") << "one log in the saw, one waiting";

  // The running cycle was already about 0.4 s old when the goods were taken, so 1.7 s more
  // completes it. A cycle started afresh by the take would still not be done, and the count would
  // read 0.
  site.stepSeconds(kCycle - 0.3);
  EXPECT_EQ(saw.pickUpItemCount, 1);
  EXPECT_EQ(saw.inputText->text, "0/3");
}

// The in-machine piece switches half a second before the item shows, by the slot it goes to.
TEST_F(Machine, TheInsidePieceMatchesTheSlotAboutToFill) {
  MachineController& saw = makeGroupSaw(1, 2, 2);
  saw.checkForMachineObject = true;
  for (const char* name : {"ChairPiece", "TablePiece"}) {
    engine::GameObject& piece = site.world.createObject(name, &machineObject->transform());
    // The pieces are listed in the order of the output groups, chair first and table second.
    piece.setActive(false);
    saw.holding_Items_machineObject.emplace_back(&piece);
  }
  switchOn();
  // Nothing is taken between rounds, so the four rounds fill all four slots and both kinds come
  // up, whichever slot is chosen first.
  for (int round = 0; round < 4; ++round) {
    give(*site.stack, kLog, 1);
    visit(kInputAt);
    // Together with the visit's four frames this is about 1.6 s after the visit began: past the
    // switch at 2 - 0.5 = 1.5 s, but before the item shows at 2 s.
    site.stepSeconds(kCycle - 0.5 - 4.0 / 60 + 0.1);
    const bool chairPiece = saw.holding_Items_machineObject[0]->activeSelf();
    ASSERT_NE(chairPiece, saw.holding_Items_machineObject[1]->activeSelf());
    // The slots are noted before the item appears, and the one that is on afterwards but was off
    // here is the one just filled.
    std::vector<bool> before;
    for (auto& slot : saw.pickupItems) before.push_back(slot->activeSelf());
    site.stepSeconds(0.5);
    int filled = -1;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!before[i] && saw.pickupItems[i]->activeSelf()) filled = static_cast<int>(i);
    ASSERT_GE(filled, 0);
    EXPECT_EQ(saw.pickupItems[static_cast<std::size_t>(filled)]->name().find("Chair") == 0, chairPiece);
  }
}

// While one output's shelf is still locked, the machine makes the goods that can be sold first and
// only then fills the locked output's slots; a machine with output groups shows its hint too.
TEST_F(Machine, GoodsWhoseShelfIsOpenAreMadeFirst) {
  ShopChainSite shops(site, {-20, 0, -20});
  MachineController& saw = makeGroupSaw(4, 2, 2);
  saw.machinePickUpObjects[0].output_trigger->isCheckShopUnlock = true;
  saw.machinePickUpObjects[0].output_trigger->shopUnlockIndex = 0;
  saw.machinePickUpObjects[1].output_trigger->isCheckShopUnlock = true;
  saw.machinePickUpObjects[1].output_trigger->shopUnlockIndex = 1;
  shops.controller->shopData[0].CurrentLockStat(false);  // chairs sell, tables not yet
  saw.isTutorial = true;
  engine::GameObject& hint = site.world.createObject("Hint");
  hint.setActive(false);
  saw.tutorialObj = &hint;
  switchOn();
  give(*site.stack, kLog, 4);
  visit(kInputAt);

  // Two of the four logs are used up by now. The chair slots are then full, so the other two
  // become tables although their section is still locked.
  site.stepSeconds(2 * kCycle + 0.2);
  EXPECT_EQ(shownSlots(saw.machinePickUpObjects[0].pickupItems), 2) << "both chairs first";
  EXPECT_EQ(shownSlots(saw.machinePickUpObjects[1].pickupItems), 0);
  site.stepSeconds(2 * kCycle);
  EXPECT_EQ(shownSlots(saw.machinePickUpObjects[1].pickupItems), 2) << "then the only free slots left";
  EXPECT_TRUE(hint.activeSelf());
}

// Workers feed and take like the player, without notifications, and are freed after every contact
// except at an output whose shop section is locked.
TEST_F(Machine, WorkersAreFreedAfterEachContactExceptAtALockedShop) {
  ShopChainSite shops(site, {-20, 0, -20});
  MachineController& saw = makeSaw(2, 2);
  saw.output_trigger->isCheckShopUnlock = true;
  saw.output_trigger->shopUnlockIndex = 1;
  switchOn();
  Worker& worker = site.addWorker(kAway + engine::Vec3(0, 0, -4), 5);
  // Three logs meet two slots: two go in and one is left. One of the two moves into the saw, which
  // frees a slot for the last log on the second visit.
  give(*worker.stackController, kLog, 3);

  workerVisit(worker, kInputAt);
  EXPECT_EQ(count(worker.stackController->itemType_list, kLog), 1);
  EXPECT_EQ(worker.workerState, WorkerState::vacant);
  // Set back to working before a visit, so that finding the worker vacant afterwards proves that
  // this contact freed it.
  worker.workerState = WorkerState::working;
  workerVisit(worker, kInputAt);
  EXPECT_EQ(count(worker.stackController->itemType_list, kLog), 0);
  worker.workerState = WorkerState::working;
  workerVisit(worker, kInputAt);
  EXPECT_EQ(worker.workerState, WorkerState::vacant) << "full input, nothing carried: still freed";
  EXPECT_FALSE(site.bubbleShown());

  // The three logs meet only two output slots, so production stops at two however long the wait.
  site.stepSeconds(3 * kCycle + 0.2);
  ASSERT_EQ(saw.pickUpItemCount, 2);
  worker.workerState = WorkerState::working;
  workerVisit(worker, kOutputAt);
  EXPECT_EQ(worker.workerState, WorkerState::working);
  EXPECT_TRUE(worker.stackController->itemType_list.empty());
  EXPECT_FALSE(site.bubbleShown()) << "a worker is not told";

  shops.controller->shopData[1].CurrentLockStat(false);
  // The worker is still working from the refused visit, so the vacant state checked below comes
  // from this one.
  workerVisit(worker, kOutputAt);
  EXPECT_EQ(worker.stackController->itemType_list, std::vector<Holding_item>(2, kTable));
  EXPECT_EQ(worker.workerState, WorkerState::vacant);
}

// The hint shows the first time production finishes, once per machine name, also across restarts;
// a cycle cut short by switching the machine off does not leave it stuck.
TEST_F(Machine, TheHintShowsOnceEverAndASwitchedOffMachineRestarts) {
  MachineController& saw = makeSaw(2, 2);
  saw.isTutorial = true;
  engine::GameObject& hint = site.world.createObject("Hint");
  hint.setActive(false);
  saw.tutorialObj = &hint;
  switchOn();
  give(*site.stack, kLog, 1);
  visit(kInputAt);
  site.stepSeconds(kCycle + 0.2);
  EXPECT_TRUE(hint.activeSelf());
  // The key is the machine's object name followed by "machine". The default of 1 makes the check
  // fail if nothing was saved, so a 0 must really have been stored.
  EXPECT_FALSE(engine::PreferenceStore::current().getInt("Sawmachine", 1));

  hint.setActive(false);
  give(*site.stack, kLog, 1);
  visit(kInputAt);
  // The visit took only a few frames, so the second log's cycle is cut off long before its 2 s are
  // over.
  machineObject->setActive(false);
  EXPECT_FALSE(saw.isMachineRunning);
  EXPECT_FALSE(generating(saw));
  machineObject->setActive(true);
  EXPECT_FALSE(saw.output_trigger->gameObject().activeSelf()) << "switched on again: output hidden";
  give(*site.stack, kLog, 1);
  visit(kInputAt);
  site.stepSeconds(kCycle + 0.2);
  // One item was made before the machine was switched off and is still counted, and one full cycle
  // since then adds the second.
  EXPECT_EQ(saw.pickUpItemCount, 2);
  EXPECT_TRUE(saw.output_trigger->gameObject().activeSelf());
  EXPECT_FALSE(hint.activeSelf());

  // A restart: the same machine built again on the same save.
  machineObject->setActive(false);
  // The points are not children of the machine and stay active without it. The new machine's
  // points stand at the same places, so the old ones must be off or a visit would touch both.
  saw.input_trigger->gameObject().setActive(false);
  saw.output_trigger->gameObject().setActive(false);
  // The name has to be "Saw" again, because the saved mark that the hint was shown is kept under
  // it.
  MachineController& again = makeSaw(2, 2, "Saw");
  again.isTutorial = true;
  again.tutorialObj = &hint;
  switchOn();
  give(*site.stack, kLog, 1);
  visit(kInputAt);
  site.stepSeconds(kCycle + 0.2);
  EXPECT_EQ(again.pickUpItemCount, 1);
  EXPECT_FALSE(hint.activeSelf());
}

}  // namespace
}  // namespace Generic
