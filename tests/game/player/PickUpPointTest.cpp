/*
 * Plays pick-up points by placing the player or a worker in a point's trigger box and stepping the
 * world, then reads the carrier's stack, the point's entries and its on or off state. The fixture
 * builds points with logs as children and makes complete visits, in and out, because goods change
 * hands on entering. Emptying a point switches it off and raises its event, and switching it on
 * again refills it. The heap cases let logs fall under physics and check how a spawned heap is
 * bound to the point's entries, frozen and laid out again. The closing case needs only a bare
 * world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/view/MeshLook.h"
#include "game/player/ObjectEnabler.h"
#include "game/player/ObjectRefHolder.h"
#include "game/player/PickUpObject.h"
#include "game/player/SpawnObjectOnEnable.h"
#include "game/startup/GameData.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;
constexpr Holding_item kLog = Holding_item::tree_log;
constexpr engine::Vec3 kPointAt{4, 0.5f, 0};
// Eight units from the point along x, so placing the player here ends the touch and the next
// placement counts as a new entry.
constexpr engine::Vec3 kAway{-4, 0, 0};

// Counts the raises of a point's OnCollection.
class CollectionCounter : public engine::Behaviour {
 public:
  int calls = 0;
  void collected() { ++calls; }
};

// An entry counts only while its object and all its parents are switched on. The logs are children
// of the point, so a switched-off point shows none, and an entry not yet bound to an object is
// skipped.
int visibleItems(const PickUpObject& point) {
  int shown = 0;
  for (const HoldingItemDetails& entry : point.pickup_item_list)
    if (entry.itemObject && entry.itemObject->activeInHierarchy()) ++shown;
  return shown;
}

class PickUpPoint : public ::testing::Test {
 protected:
  void SetUp() override { site.addItemTemplate(kLog); }

  // A point holding `count` logs lying around it.
  PickUpObject& makePoint(int count, const std::string& name = "LogPile") {
    engine::GameObject& object = site.addTriggerBox(name, kPointAt, {2, 1, 2});
    object.getComponent<engine::BoxCollider>()->isTrigger = false;  // the point makes it a trigger
    PickUpObject& point = *object.addComponent<PickUpObject>();
    for (int i = 0; i < count; ++i) {
      // Parenting the log to the point makes it disappear and return with the point's own switch.
      engine::GameObject& log = site.world.createObject("Log" + std::to_string(i), &object.transform());
      point.pickup_item_list.push_back({kLog, &log});
    }
    return point;
  }
  // One full visit. The steps after each placement let the world notice the entry and then the
  // exit; without the exit a second visit would be a continued stay.
  void visit() {
    site.placePlayer({kPointAt.x, 0, kPointAt.z});
    site.step(2);
    site.placePlayer(kAway);
    site.step(2);
  }

  // Must stay declared before the counter, whose initialiser already creates an object in this
  // site's world.
  GameSite site;
  CollectionCounter* counter = &*site.world.createObject("Counter").addComponent<CollectionCounter>();
};

// Three logs meet a limit of two. The first visit takes two, leaves one and raises nothing; after
// the hands are emptied, the second takes the last log, switches the point off and raises the
// event once.
TEST_F(PickUpPoint, TakesWhatFitsAndEmptiesOnTheVisitThatTakesTheLast) {
  PickUpObject& point = makePoint(3);
  EXPECT_TRUE(point.gameObject().getComponent<engine::BoxCollider>()->isTrigger);
  point.OnCollection.subscribe(counter, &CollectionCounter::collected);
  site.stack->maxLimit = 2;

  engine::LogCapture log;
  visit();
  EXPECT_EQ(site.stack->itemType_list, (std::vector<Holding_item>{kLog, kLog}));
  EXPECT_EQ(visibleItems(point), 1);
  EXPECT_TRUE(point.gameObject().activeSelf());
  EXPECT_EQ(counter->calls, 0);
  EXPECT_TRUE(log.contains("Max limit reached"));

  site.placePlayer({kPointAt.x, 0, kPointAt.z});
  site.step(30);
  EXPECT_EQ(visibleItems(point), 1) << "standing in the point takes nothing more";
  site.placePlayer(kAway);
  site.step(2);

  // The hands are emptied while the player is outside, so the following entry is the first one
  // with room for the remaining log.
  site.stack->RemoveAllItems();
  visit();
  EXPECT_EQ(site.stack->itemType_list, std::vector<Holding_item>{kLog});
  EXPECT_FALSE(point.gameObject().activeSelf());
  EXPECT_EQ(counter->calls, 1);
  EXPECT_TRUE(log.contains("After pipup invoke called"));
}

TEST_F(PickUpPoint, AnEmptyPointSwitchesOffAndRaisesEverySubscriberOnce) {
  PickUpObject& point = makePoint(2);
  // The entries stay in the list; only their objects go off. With nothing left to show, the next
  // visit finds the point empty.
  for (const HoldingItemDetails& entry : point.pickup_item_list) entry.itemObject->setActive(false);
  CollectionCounter* second = site.world.createObject("Second").addComponent<CollectionCounter>();
  point.OnCollection.subscribe(counter, &CollectionCounter::collected);
  point.OnCollection.subscribe(second, &CollectionCounter::collected);

  visit();
  EXPECT_FALSE(point.gameObject().activeSelf());
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(second->calls, 1);
  // Raising the event also drops its subscribers, which is why the counter still reads 1 after the
  // second emptying below.
  EXPECT_TRUE(point.OnCollection.empty());

  // Switched on again it reopens full, and nobody is told about the next emptying.
  point.gameObject().setActive(true);
  // Switching the point on also switches its item objects back on, although each had been switched
  // off by itself.
  EXPECT_EQ(visibleItems(point), 2);
  visit();
  EXPECT_FALSE(point.gameObject().activeSelf());
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(PickUpPoint, ALockedRoomsPointGivesNothingAndSaysSo) {
  engine::GameObject& dataObject = site.world.createObject("Data");
  GameData* data = dataObject.addComponent<GameData>();
  RoomData open;
  open.roomName = Room_name::treeArea;
  // In this flag true stands for a room that is still locked, so false makes the tree room the
  // open one.
  open.defaultUnlockStat = false;
  RoomData locked;
  locked.roomName = Room_name::sheepArea;
  locked.defaultUnlockStat = true;
  data->RoomDatas = {open, locked};
  site.manager->data_holder = data;

  struct Case {
    Room_name room;
    bool isAreaUnlock;
    std::size_t taken;
    bool notified;
  };
  // A point refuses only when it is guarded and its room is locked. The sheep room therefore gives
  // 0 logs in the first case, but 1 in the third, where the guard is off.
  const Case cases[] = {{Room_name::sheepArea, true, 0, true},
                        {Room_name::treeArea, true, 1, false},
                        {Room_name::sheepArea, false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.room)) + (c.isAreaUnlock ? " guarded" : " open to all"));
    // The cases share one site, so full hands or a notice left by the previous case would distort
    // the next result.
    site.stack->RemoveAllItems();
    site.notifications->DisableNotification();
    PickUpObject& point = makePoint(1, "Pile" + std::string(enumName(c.room)));
    point.isAreaUnlock = c.isAreaUnlock;
    point.roomToUnlock = c.room;
    visit();
    EXPECT_EQ(site.stack->itemType_list.size(), c.taken);
    // Code 4 is the notice raised by a locked room; 99 is what remains when nothing has been
    // raised.
    EXPECT_EQ(site.notifications->_currentActiveCode, c.notified ? 4 : 99);
    // Each pile stands on the same spot, so a leftover one would be touched together with the
    // next.
    site.world.destroy(point.gameObject());
  }
}

TEST_F(PickUpPoint, TheTutorialStepShowsOnlyAtTheFirstTouchEverSaved) {
  engine::GameObject& hint = site.world.createObject("Hint");
  hint.setActive(false);
  PickUpObject& point = makePoint(2);
  point.isTutorial = true;
  point.tutorialObj = &hint;
  site.stack->maxLimit = 0;  // touching is enough, even with full hands

  visit();
  EXPECT_TRUE(hint.activeSelf());
  // The key is the point's name followed by a fixed suffix. The fallback of 7 tells a saved 0 from
  // a key that was never written.
  EXPECT_EQ(engine::PreferenceStore::current().getInt("LogPileOnRawMatPickUP", 7), 0);

  // Switched off by hand, so that a second showing would be seen. The point itself is still on,
  // because a limit of 0 let nothing be taken.
  hint.setActive(false);
  visit();
  EXPECT_FALSE(hint.activeSelf());

  // The same point in a later run of the game.
  site.world.destroy(point.gameObject());
  site.step(1);
  // It gets the same default name and so the same saved key, which is how a new object knows that
  // the step was already shown.
  PickUpObject& later = makePoint(1);
  later.isTutorial = true;
  later.tutorialObj = &hint;
  visit();
  EXPECT_FALSE(hint.activeSelf());
}

// A worker empties the point and raises its event just as the player would, but the hint stays off
// and the tutorial step stays pending for the player.
TEST_F(PickUpPoint, WorkersTakeOntoTheirOwnStackWithoutTheTutorial) {
  engine::GameObject& hint = site.world.createObject("Hint");
  hint.setActive(false);
  PickUpObject& point = makePoint(3);
  point.isTutorial = true;
  point.tutorialObj = &hint;
  point.OnCollection.subscribe(counter, &CollectionCounter::collected);
  Worker& worker = site.addWorker({kPointAt.x, 0, kPointAt.z}, 5);
  site.step(2);
  EXPECT_EQ(worker.stackController->itemType_list.size(), 3u);
  EXPECT_EQ(worker.workerState, WorkerState::vacant);
  EXPECT_TRUE(site.stack->itemType_list.empty());
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(point.IsTutorial());
  EXPECT_EQ(counter->calls, 1);
}

// A heap template of `items` logs standing in a column above its root, so that they fall and pile up.
engine::GameObject& heapTemplate(engine::World& world, int items) {
  engine::GameObject& heap = world.createTemplate("LogHeap");
  ObjectRefHolder& holder = *heap.addComponent<ObjectRefHolder>();
  for (int i = 0; i < items; ++i) {
    engine::GameObject& log = world.createObject("HeapLog" + std::to_string(i), &heap.transform());
    // Log i starts at height 1.0 + 0.6 * i, so three logs hang at 1.0, 1.6 and 2.2. The boxes are
    // 0.4 high, which leaves gaps of 0.2 between them, and the small shift along x makes the
    // column lean.
    log.transform().setLocalPosition({0.1f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i), 0});
    log.addComponent<engine::BoxCollider>()->size = {0.8f, 0.4f, 0.4f};
    log.addComponent<engine::RigidBody>();
    holder.objects.emplace_back(&log);
  }
  return heap;
}

// Each case builds its own site: the scene singletons belong to one site at a time.
TEST(PickUpHeap, EachSwitchOnLaysOutAFreshHeapBoundToTheEntriesWhicheverComesFirst) {
  // Both components react when their object is switched on, so the result must not depend on which
  // was added first.
  for (bool spawnerFirst : {true, false}) {
    SCOPED_TRACE(spawnerFirst ? "spawner first" : "point first");
    GameSite fresh;
    fresh.addItemTemplate(kLog);
    engine::GameObject& heap = heapTemplate(fresh.world, 5);
    engine::GameObject& object = fresh.world.createObject("HeapPoint");
    object.transform().setPosition({2, 0, 3});
    // Kept off while the components are added and wired, so that the switch-on below finds every
    // field set.
    object.setActive(false);
    object.addComponent<engine::BoxCollider>();
    SpawnObjectOnEnable* spawner = spawnerFirst ? object.addComponent<SpawnObjectOnEnable>() : nullptr;
    PickUpObject& point = *object.addComponent<PickUpObject>();
    if (!spawner) spawner = object.addComponent<SpawnObjectOnEnable>();
    // Three empty entries face a heap of five: items 0 to 2 are bound to them, item 3 is destroyed
    // and item 4 is left lying.
    point.pickup_item_list = {{kLog, nullptr}, {kLog, nullptr}, {kLog, nullptr}};
    spawner->spawnObj = &heap;
    spawner->pickScript = &point;
    engine::GameObject& spot = fresh.world.createObject("Spot");
    spot.transform().setPosition({2, 0, 4});
    spawner->spawnPos = &spot.transform();

    object.setActive(true);
    engine::GameObject* copy = spawner->spawnObj_forDestroy.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &object.transform());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(2, 0, 4));
    const ObjectRefHolder& holder = *copy->getComponent<ObjectRefHolder>();
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(point.pickup_item_list[i].itemObject.get(), holder.objects[i].get());
      EXPECT_TRUE(holder.objects[i]->activeInHierarchy());
    }
    // The destruction is complete only after a step, so the surplus item's reference is not
    // checked before it.
    fresh.step(1);
    EXPECT_FALSE(holder.objects[3]) << "the first surplus item is destroyed";
    EXPECT_TRUE(holder.objects[4]) << "a second one stays as scenery";

    // Taking the heap switches the point off, and the copy with it; the next switch-on lays the
    // same copy out again as the template has it: the used heap lay frozen where it fell, taken.
    fresh.stepSeconds(1.2);  // the logs fall and freeze
    // A reference that turns empty if its object is destroyed, so it can prove that the copy
    // outlives the point's switch-off.
    engine::Ref<engine::GameObject> firstCopy = copy;
    fresh.placePlayer({2, 0, 3});
    fresh.step(2);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(fresh.stack->itemType_list.size(), 3u);
    ASSERT_TRUE(firstCopy);
    EXPECT_FALSE(firstCopy->activeInHierarchy());
    EXPECT_TRUE(holder.objects[4]->getComponent<engine::RigidBody>()->isKinematic);
    fresh.placePlayer(kAway);
    fresh.step(2);
    object.setActive(true);
    EXPECT_EQ(spawner->spawnObj_forDestroy.get(), firstCopy.get());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(2, 0, 4));
    EXPECT_EQ(visibleItems(point), 3);
    const ObjectRefHolder& original = *heap.getComponent<ObjectRefHolder>();
    // Index 3 is left out because that item no longer exists. Item 4 has no entry, but must be
    // reset like the others.
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
      SCOPED_TRACE(i);
      engine::GameObject& item = *holder.objects[i];
      if (i < 3) {
        EXPECT_EQ(point.pickup_item_list[i].itemObject.get(), &item);
      }
      EXPECT_TRUE(item.activeInHierarchy());
      EXPECT_EQ(item.transform().localPosition(), original.objects[i]->transform().localPosition());
      EXPECT_FALSE(item.getComponent<engine::RigidBody>()->isKinematic);
      // The new fall has to start from rest, without speed left over from the earlier one.
      EXPECT_EQ(item.getComponent<engine::RigidBody>()->velocity, engine::Vec3(0));
      EXPECT_FALSE(item.getComponent<engine::BoxCollider>()->isTrigger);
    }
    // It falls and freezes again, as a new heap would.
    fresh.stepSeconds(0.5);
    EXPECT_LT(holder.objects[4]->transform().localPosition().y,
              original.objects[4]->transform().localPosition().y);
    // Together with the 0.5 before it this makes 1.2 seconds, past the one second after which
    // items freeze.
    fresh.stepSeconds(0.7);
    EXPECT_TRUE(holder.objects[4]->getComponent<engine::RigidBody>()->isKinematic);
  }
}

TEST_F(PickUpPoint, HeapItemsSettleForASecondThenFreezeWhereTheyLie) {
  engine::GameObject& heap = heapTemplate(site.world, 3);
  // Away from the player, whose head would hold a log up.
  engine::GameObject& copy = site.world.instantiate(heap, {3, 0, 3}, engine::identityRotation());
  const ObjectRefHolder& holder = *copy.getComponent<ObjectRefHolder>();
  site.stepSeconds(0.9);
  for (const auto& item : holder.objects) {
    EXPECT_FALSE(item->getComponent<engine::RigidBody>()->isKinematic);
    EXPECT_FALSE(item->getComponent<engine::BoxCollider>()->isTrigger);
  }
  // The checks at 0.9 and 1.1 seconds lie on either side of the moment of freezing.
  site.stepSeconds(0.2);
  float highest = 0;
  for (const auto& item : holder.objects) {
    EXPECT_TRUE(item->getComponent<engine::RigidBody>()->isKinematic);
    EXPECT_TRUE(item->getComponent<engine::BoxCollider>()->isTrigger);
    highest = std::max(highest, item->transform().position().y);
  }
  // A log 0.4 high rests with its centre at 0.2. Two more on top put the highest centre at 0.2 +
  // 0.4 + 0.4 = 1.0.
  EXPECT_LT(holder.objects[0]->transform().position().y, 0.25f) << "the lowest log lies on the floor";
  EXPECT_NEAR(highest, 1.0f, 0.05f) << "the top log fell from 2.2 onto the two below it";
  const engine::Vec3 frozen = holder.objects[2]->transform().position();
  site.stepSeconds(0.5);
  EXPECT_EQ(holder.objects[2]->transform().position(), frozen);
}

TEST(ObjectEnablerRule, MirrorsOrInvertsTheObservedObject) {
  engine::World world;
  engine::GameObject& observed = world.createObject("Observed");
  engine::GameObject& driven = world.createObject("Driven");
  ObjectEnabler& enabler = *world.createObject("Enabler").addComponent<ObjectEnabler>();
  enabler.checkObj = &observed;
  enabler.currentObj = &driven;
  struct Case {
    bool inViceVersa, observedActive, drivenActive;
  };
  // With the flag off the driven object is the opposite of the observed one; with it on the two
  // agree. Both observed states are tried in each mode.
  const Case cases[] = {{false, true, false}, {false, false, true}, {true, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    enabler.inViceVersa = c.inViceVersa;
    observed.setActive(c.observedActive);
    // The enabler acts during the step, not at the moment the observed object is switched.
    world.step(1.0 / 60);
    EXPECT_EQ(driven.activeSelf(), c.drivenActive) << c.inViceVersa << c.observedActive;
  }
}

}  // namespace
}  // namespace Generic
