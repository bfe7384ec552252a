#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "game/machines/MachineController.h"
#include "game/machines/MachineTrigger.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/ISubRoomArea.h"
#include "game/rooms/RoomEmployeeController.h"
#include "game/rooms/RoomManger.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/staff/Worker.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

// A harvest area whose ready marker and piles the test switches.
class TestArea : public engine::Behaviour, public ISubRoomArea {
 public:
  engine::GameObject* ready = nullptr;
  std::vector<engine::Ref<PickUpObject>> piles;
  void OnGrowthAreaComplete() override {}
  engine::GameObject* getAreaActive() override { return ready; }
  const std::vector<engine::Ref<PickUpObject>>& getPickUpObjects() override { return piles; }
};
WOOLWOOD_COMPONENT(TestArea)

// One open tree room with a sub-room whose area has a ready marker and a pile, a shelf for chairs
// with two slots, a delivery point for logs (a machine's input, say), a bin, and one worker resting
// at its default destination.
class WorkerSite {
 public:
  static inline const engine::Vec3 kRest{-4, 0, 4};
  static inline const engine::Vec3 kSpawn{-4, 0, 2};

  // Builds the room first and the worker last, because the worker's setup relies on the room data,
  // the chooser and the rest point being in place.
  WorkerSite() {
    engine::World& world = site.world;
    world.createObject("Floor").addComponent<engine::NavSurface>()->size = {40, 40};
    engine::GameObject& roomObject = world.createObject("treeArea");
    chooser = roomObject.addComponent<RoomEmployeeController>();
    room = roomObject.addComponent<RoomManger>();
    engine::GameObject& dataObject = world.createObject("Data");
    GameData& data = *dataObject.addComponent<GameData>();
    RoomData tree;
    tree.roomName = Room_name::treeArea;
    tree.defaultUnlockStat = false;
    tree.room = room;
    data.RoomDatas = {tree};
    // The worker knows its room only by the kind set below, so the manager needs this data to lead
    // it to the room and its chooser.
    site.manager->data_holder = &data;

    engine::GameObject& subObject = world.createObject("Sub_tree_1");
    sub = subObject.addComponent<SubRoomAreaManager>();
    engine::GameObject& areaObject = at("Area", {6, 0, 0});
    area = areaObject.addComponent<TestArea>();
    area->ready = &world.createObject("Ready", &areaObject.transform());
    area->ready->setActive(false);
    pile = at("Pile", {6, 0, -3}).addComponent<PickUpObject>();
    // Off like the ready marker, so that a fresh site offers nothing to fetch.
    pile->gameObject().setActive(false);
    area->piles = {pile};
    sub->subRoomArea_object = &areaObject;
    // The same area is given twice, as an object and through its interface, and both must point to
    // it.
    sub->subRoom = area;

    shelf = at("ChairShelf", {0, 0, -6}).addComponent<StoreSectionArea>();
    shelf->itemType = Holding_item::furniture_chair;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& slot = world.createObject("Slot" + std::to_string(i), &shelf->transform());
      // An inactive slot is a free one, so the shelf starts with room for two chairs.
      slot.setActive(false);
      shelf->items.emplace_back(&slot);
    }
    machineInput = &at("MachineInput", {-6, 0, -2}).transform();
    bin = &at("Bin", {-3, 0, 6}).transform();
    chooser->subRooms = {sub};
    chooser->storeDropPoints = {shelf};
    // Logs have one delivery point. Chairs have an entry without points, so the shelf is the only
    // place that can take them.
    chooser->deliveriesData = {{Holding_item::tree_log, {machineInput}}, {Holding_item::furniture_chair, {}}};
    chooser->binPositions = {bin};

    rest = &at("Rest", kRest).transform();
    engine::GameObject& workerObject = at("Worker", kSpawn);
    workerObject.setTag("Worker");
    workerObject.addComponent<engine::NavAgent>();
    workerObject.addComponent<StackController>()->maxLimit = 4;
    worker = workerObject.addComponent<Worker>();
    // Lets the new components start before the worker is set up by hand.
    site.step();
    worker->Init();
    worker->stackController->character = worker;
    worker->roomType = Room_name::treeArea;
    worker->defaultDestination = rest;
    // Comes last, after the room kind and the default destination have been set.
    worker->AssignProperties();
  }

  engine::GameObject& at(const std::string& name, engine::Vec3 position) {
    engine::GameObject& object = site.world.createObject(name);
    object.transform().setPosition(position);
    return object;
  }
  // The stack counts as holding by the pile it shows, so the kind gets a look first.
  void carry(Holding_item kind, int count) {
    site.addItemTemplate(kind);
    // Each item must be accepted, so a count above the worker's limit of 4 would fail the test.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(worker->stackController->AddItem(kind));
  }
  // One decision as the repeating check makes it, from a vacant worker.
  engine::Transform* decide() {
    // Each call starts from a vacant worker, so a task left from an earlier call cannot decide the
    // result. No time passes in here: the worker has a destination but has not moved towards it.
    worker->workerState = WorkerState::vacant;
    worker->CheckForNewTask();
    return worker->currentDestination.get();
  }

  test::GameSite site;
  RoomManger* room = nullptr;
  RoomEmployeeController* chooser = nullptr;
  SubRoomAreaManager* sub = nullptr;
  TestArea* area = nullptr;
  PickUpObject* pile = nullptr;
  StoreSectionArea* shelf = nullptr;
  engine::Transform* machineInput = nullptr;
  engine::Transform* bin = nullptr;
  engine::Transform* rest = nullptr;
  Worker* worker = nullptr;
};

TEST(WorkerBehaviour, WithNothingToDoItRestsAtItsDefaultAndKeepsAsking) {
  WorkerSite s;
  // Stops just short of the first check at 1.5 s; the next 0.2 s brings the time to 1.6 s and past
  // it.
  s.site.stepSeconds(1.4);
  EXPECT_EQ(s.worker->currentDestination.get(), nullptr) << "the first check comes after 1.5 s";
  s.site.stepSeconds(0.2);
  EXPECT_EQ(s.worker->currentDestination.get(), s.rest);
  s.site.stepSeconds(4);
  // Resting is not a task. The worker stays vacant, which is what lets a later check send it
  // elsewhere.
  EXPECT_EQ(s.worker->workerState, WorkerState::vacant);
  EXPECT_LT(glm::distance(s.worker->transform().position(), WorkerSite::kRest), 0.3f) << "walked there";

  // Something to fetch appears: the next check sends the worker and makes it busy.
  s.area->ready->setActive(true);
  // Slightly longer than the time between checks, so at least one falls within it wherever the
  // last one was.
  s.site.stepSeconds(1.6);
  EXPECT_EQ(s.worker->currentDestination.get(), &s.area->transform());
  EXPECT_EQ(s.worker->workerState, WorkerState::working);
}

// A trigger on the way can free a worker while a harvest still holds it with its agent switched off.
// It must not take a task it cannot walk to (and then stand idle at the tree until its timer frees
// it): it waits, and takes one at the first check after the harvest lets it go.
TEST(WorkerBehaviour, AWorkerHeldByAHarvestDecidesOnlyOnceLetGo) {
  WorkerSite s;
  s.site.stepSeconds(2);
  ASSERT_EQ(s.worker->currentDestination.get(), s.rest);
  s.area->ready->setActive(true);
  s.worker->agent->setEnabled(false);
  engine::LogCapture log;
  s.site.stepSeconds(4.5);
  EXPECT_EQ(s.worker->workerState, WorkerState::vacant) << "no task taken while held";
  EXPECT_EQ(s.worker->currentDestination.get(), s.rest);
  EXPECT_FALSE(log.contains("switched off")) << "no walk ordered for a switched-off agent";

  s.worker->agent->setEnabled(true);
  s.site.stepSeconds(1.6);
  EXPECT_EQ(s.worker->workerState, WorkerState::working);
  EXPECT_EQ(s.worker->currentDestination.get(), &s.area->transform());
  s.site.stepSeconds(0.5);
  EXPECT_GT(glm::length(s.worker->agent->velocity()), Worker::kWalkingSpeed) << "and walks there";
}

TEST(WorkerBehaviour, ALoadGoesToWhereItIsWantedOrToTheBin) {
  struct Case {
    const char* what;
    Holding_item carried;
    int filledSlots;          // of the shelf's two
    engine::Vec3 standingAt;  // the worker's own position
    const char* expected;     // "shelf", "input", "bin"
  };
  // The shelf cases differ in one slot: with 1 of 2 filled the chairs go there, with 2 of 2 they
  // go to the bin. The input is at z = -2, so a worker at z = -1.3 stands 0.7 away, counts as
  // being there already and is sent to the bin instead of to the same spot again.
  const std::vector<Case> cases = {
      {"goods for a shelf with a free slot", Holding_item::furniture_chair, 1, WorkerSite::kSpawn, "shelf"},
      {"goods for a full shelf", Holding_item::furniture_chair, 2, WorkerSite::kSpawn, "bin"},
      {"logs for the machine", Holding_item::tree_log, 0, WorkerSite::kSpawn, "input"},
      {"logs while standing at the machine", Holding_item::tree_log, 0, {-6, 0, -1.3f}, "bin"},
      {"a kind nobody takes", Holding_item::wool, 0, WorkerSite::kSpawn, "bin"},
      {"a kind whose every point is closed", Holding_item::leavesPile, 0, WorkerSite::kSpawn, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkerSite s;
    for (int i = 0; i < c.filledSlots; ++i) s.shelf->items[static_cast<std::size_t>(i)]->setActive(true);
    engine::GameObject& trough = s.at("Trough", {4, 0, 4});
    // Leaves do have a delivery point in the list, but an inactive one is passed over, which
    // leaves the bin.
    trough.setActive(false);  // no sheep is hungry
    s.chooser->deliveriesData.push_back({Holding_item::leavesPile, {&trough.transform()}});
    s.carry(c.carried, 2);
    // Placed right before the decision, with no step in between, so the worker is still on this
    // spot when it chooses.
    s.worker->transform().setPosition(c.standingAt);
    const std::map<std::string, engine::Transform*> named = {
        {"shelf", &s.shelf->transform()}, {"input", s.machineInput}, {"bin", s.bin}};
    EXPECT_EQ(s.decide(), named.at(c.expected));
    EXPECT_EQ(s.worker->workerState, WorkerState::working);
  }
}

// With the marker and the pile both on, either may be chosen. An even choice gives about 200 each
// out of 400. Asking for more than 150 leaves wide room for chance, yet fails if one of them is
// clearly preferred.
TEST(WorkerBehaviour, TwoThingsToFetchAreChosenAboutEvenly) {
  WorkerSite s;
  s.area->ready->setActive(true);
  s.pile->gameObject().setActive(true);
  int harvests = 0;
  int piles = 0;
  for (int i = 0; i < 400; ++i) {
    engine::Transform* chosen = s.decide();
    if (chosen == &s.area->transform()) ++harvests;
    if (chosen == &s.pile->transform()) ++piles;
  }
  // Shows that no decision went anywhere else, such as to the rest point.
  EXPECT_EQ(harvests + piles, 400);
  EXPECT_GT(harvests, 150);
  EXPECT_GT(piles, 150);
}

TEST(WorkerBehaviour, AMachineHoldingGoodsIsSomethingToFetch) {
  WorkerSite s;
  engine::GameObject& machineObject = s.at("Saw", {-8, 0, 0});
  MachineController& saw = *machineObject.addComponent<MachineController>();
  engine::GameObject& output = s.at("SawOutput", {-8, 0, -2});
  saw.output_trigger = output.addComponent<MachineTrigger>();
  engine::GameObject& slot = s.site.world.createObject("Chair1", &machineObject.transform());
  // An inactive slot is an empty one. Switching it on later stands for finished goods, without
  // running the machine.
  slot.setActive(false);
  saw.pickupItems = {&slot};
  s.chooser->machine = &saw;
  // Lets the machine and its trigger start before the chooser is asked.
  s.site.step();

  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), nullptr) << "an empty machine offers nothing";
  slot.setActive(true);
  // The worker is sent to the output point and not to the machine itself, which stands elsewhere.
  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), &output.transform());
  output.setActive(false);
  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), nullptr) << "nor does a switched-off output point";

  // Chairs are fetched only while the chair shelf is open and has room for them.
  output.setActive(true);
  // Until here the machine named no kind of goods, so the state of the shelf played no part. From
  // now on it does.
  saw.holding_Items = {Holding_item::furniture_chair};
  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), &output.transform());
  for (auto& shelfSlot : s.shelf->items) shelfSlot->setActive(true);
  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), nullptr) << "the shelf is full";
  // One slot is freed first, so that the closed shelf is the only reason left for refusing.
  s.shelf->items[0]->setActive(false);
  s.shelf->gameObject().setActive(false);
  EXPECT_EQ(s.chooser->TaskAvailavilityCheck(), nullptr) << "the shelf is locked";
}

TEST(WorkerBehaviour, StandingStillWhileBusyFreesItAfterEightSecondsOnEnd) {
  WorkerSite s;
  // Six seconds cover the first check and the short walk to the rest point, after which the worker
  // stands still.
  s.site.stepSeconds(6);  // at rest, vacant: the timer does not run
  EXPECT_FLOAT_EQ(s.worker->timer, 0.0f);

  // Busy, but an area holds it with its agent switched off: the timer stands still too.
  s.worker->workerState = WorkerState::working;
  // Keeps the state at working, so the switched-off agent is the only thing that can hold the
  // timer.
  s.worker->agent->setEnabled(false);
  s.site.stepSeconds(3);
  EXPECT_FLOAT_EQ(s.worker->timer, 0.0f);
  EXPECT_EQ(s.worker->workerState, WorkerState::working);

  s.worker->agent->setEnabled(true);
  // The timer starts from 0 here, as the 3 s above were not counted. After 7.9 s the worker is
  // still busy, and 0.2 s more passes the limit of 8.
  s.site.stepSeconds(7.9);
  EXPECT_EQ(s.worker->workerState, WorkerState::working);
  s.site.stepSeconds(0.2);
  EXPECT_EQ(s.worker->workerState, WorkerState::vacant) << "freed after 8 s of standing still";

  // A new task starts the count again, and so does walking: arrived at a spot that does not serve
  // it, the worker waits a full 8 s before it is freed, however long it stood still before.
  s.area->ready->setActive(true);
  // The pile is off, so the area is the only thing to fetch and the choice is certain.
  EXPECT_EQ(s.decide(), &s.area->transform());
  EXPECT_EQ(s.worker->workerState, WorkerState::working);
  EXPECT_FLOAT_EQ(s.worker->timer, 0.0f);
  s.site.stepSeconds(0.5);
  // The reset below happens only above the walking speed, so the worker must really be moving
  // before the timer is set by hand.
  ASSERT_GT(glm::length(s.worker->agent->velocity()), Worker::kWalkingSpeed) << "on its way";
  s.worker->timer = 5.0f;  // as if it had paused on the way
  s.site.step();
  EXPECT_FLOAT_EQ(s.worker->timer, 0.0f) << "walking resets it";
  double arrived = 0;
  // Steps one at a time to catch the moment the worker slows below the walking speed. Zero means
  // not yet arrived, and the limit of 1200 steps keeps a worker that never arrives from hanging
  // the test.
  for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
    s.site.step();
    if (glm::length(s.worker->agent->velocity()) < Worker::kWalkingSpeed)
      arrived = s.site.world.time().time();
  }
  ASSERT_GT(arrived, 0.0) << "reached the area";
  // Short of the 8 s, so the worker must still be busy. Time carried over from before the walk
  // would have freed it by now.
  s.site.stepSeconds(7.5);
  EXPECT_EQ(s.worker->workerState, WorkerState::working) << "still waiting to be served";
  double freed = 0;
  // Goes on in single steps to find when the worker is freed. If it never is, freed stays 0 and
  // the comparison below fails.
  for (int frame = 0; frame < 60 && !freed; ++frame) {
    s.site.step();
    if (s.worker->workerState == WorkerState::vacant) freed = s.site.world.time().time();
  }
  // The tolerance allows for both moments being noticed only at the end of a step.
  EXPECT_NEAR(freed - arrived, 8.0, 0.05) << "freed 8 s after it stopped";
}

}  // namespace
}  // namespace Generic
