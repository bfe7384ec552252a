// The lifecycle contract of docs/lifecycle.md. These tests fail if the order of the calls changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the order in which a World calls awake, onEnable, start, update, lateUpdate, onDisable
// and onDestroy on its components. Each Probe appends "label:call" to a shared log, and a test
// alternates between acting on the world and taking the log, which also empties it. Calls logged
// before the first step ran inside the triggering call itself, while start, the updates and
// deferred destruction need world.step. The later tests cover cloning, lookup and reparenting
// through the state of the objects instead of the log.
constexpr double kFrame = 1.0 / 60;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { probeLog().clear(); }
  // Swapping with an empty vector hands over the entries and clears the shared log in one go, so
  // each check sees only what happened since the last take.
  std::vector<std::string> takeLog() {
    std::vector<std::string> out;
    out.swap(probeLog());
    return out;
  }
  // Keeps only the calls that are not per-frame, to read the order of the rest.
  std::vector<std::string> takeLifecycleLog() {
    // The whole log is consumed, including the per-frame entries that are dropped here.
    std::vector<std::string> out;
    // The temporary vector lives until the loop ends, and the non-const reference lets its strings
    // be moved out.
    for (std::string& line : takeLog())
      if (line.find(":update") == std::string::npos && line.find(":lateUpdate") == std::string::npos)
        out.push_back(std::move(line));
    return out;
  }
  World world;
};

TEST_F(Lifecycle, SceneBuildRunsEveryCreationAndEnableBeforeAnyStart) {
  world.beginBuild();
  GameObject& a = world.createObject("A");
  a.addComponent<Probe>();
  GameObject& child = world.createObject("A1", &a.transform());
  child.addComponent<Probe>();
  world.createObject("B").addComponent<Probe>();
  EXPECT_THAT(takeLog(), IsEmpty()) << "nothing runs while the scene is being built";

  // Closing the build releases the held-back calls object by object: awake and onEnable of one
  // object come before awake of the next, with the child A1 directly after its parent.
  world.endBuild();
  EXPECT_THAT(takeLog(),
              ElementsAre("A:awake", "A:onEnable", "A1:awake", "A1:onEnable", "B:awake", "B:onEnable"));

  // Here the grouping is by phase: all starts, then all updates, then all late updates.
  world.step(kFrame);
  EXPECT_THAT(takeLog(), ElementsAre("A:start", "A1:start", "B:start", "A:update", "A1:update", "B:update",
                                     "A:lateUpdate", "A1:lateUpdate", "B:lateUpdate"));
}

TEST_F(Lifecycle, LowerExecutionOrderStartsFirst) {
  world.beginBuild();
  // Created first on purpose: if creation order decided, Late would start first.
  world.createObject("Late").addComponent<Probe>();
  world.createObject("Early").addComponent<EarlyProbe>();
  world.endBuild();
  takeLog();
  world.step(kFrame);
  EXPECT_THAT(takeLifecycleLog(), ElementsAre("Early:start", "Late:start"));
}

TEST_F(Lifecycle, CloneGetsCreationAndEnableInsideTheCallAndStartBeforeItsFirstFrame) {
  GameObject& original = world.createTemplate("Template");
  // The label replaces the object name in the log and is copied with the component, so the clone's
  // entries read "copy".
  original.addComponent<Probe>()->label = "copy";
  world.step(kFrame);
  EXPECT_THAT(takeLog(), IsEmpty()) << "templates never run";

  world.instantiate(original);
  EXPECT_THAT(takeLog(), ElementsAre("copy:awake", "copy:onEnable"));
  world.step(kFrame);
  EXPECT_THAT(takeLog(), ElementsAre("copy:start", "copy:update", "copy:lateUpdate"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& object = world.createObject("Host");
  world.step(kFrame);
  // The component is added between two steps with no build open, so awake and onEnable run inside
  // addComponent. Only start waits for the next step, where it precedes the first update.
  object.addComponent<Probe>();
  EXPECT_THAT(takeLog(), ElementsAre("Host:awake", "Host:onEnable"));
  world.step(kFrame);
  EXPECT_THAT(takeLog(), ElementsAre("Host:start", "Host:update", "Host:lateUpdate"));
}

TEST_F(Lifecycle, SwitchingOffAndOnCascadesInsideTheCall) {
  GameObject& parent = world.createObject("P");
  parent.addComponent<Probe>();
  GameObject& child = world.createObject("C", &parent.transform());
  child.addComponent<Probe>();
  world.step(kFrame);
  takeLog();

  parent.setActive(false);
  // The child's own switch is untouched; it counts as inactive only because its parent is off.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_THAT(takeLog(), ElementsAre("P:onDisable", "C:onDisable"));

  parent.setActive(false);
  EXPECT_THAT(takeLog(), IsEmpty()) << "switching to the state it has does nothing";

  // The child is already inactive through its parent, so its own switch changes without a second
  // onDisable. The next take would show one.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_THAT(takeLog(), ElementsAre("P:onEnable")) << "the child stays off by its own switch";
  child.setActive(true);
  EXPECT_THAT(takeLog(), ElementsAre("C:onEnable"));

  world.step(kFrame);
  EXPECT_THAT(takeLifecycleLog(), IsEmpty()) << "start runs once only";
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  GameObject& object = world.createObject("Off");
  // The build holds back the callbacks so that setEnabled(false) comes before onEnable. Outside a
  // build, onEnable would already have run inside addComponent.
  world.beginBuild();
  auto* probe = object.addComponent<Probe>();
  probe->setEnabled(false);
  world.endBuild();
  EXPECT_THAT(takeLog(), ElementsAre("Off:awake"));
  world.step(kFrame);
  EXPECT_THAT(takeLog(), IsEmpty());

  // Start was never used up while the component was disabled, so it still runs on the first frame
  // after enabling.
  probe->setEnabled(true);
  EXPECT_THAT(takeLog(), ElementsAre("Off:onEnable"));
  world.step(kFrame);
  EXPECT_THAT(takeLog(), ElementsAre("Off:start", "Off:update", "Off:lateUpdate"));
  probe->setEnabled(false);
  EXPECT_THAT(takeLog(), ElementsAre("Off:onDisable"));
}

TEST_F(Lifecycle, ComponentMaySwitchItsOwnObjectOffInsideItsEnableCall) {
  GameObject& object = world.createObject("Marker");
  // An inactive object postpones awake, which leaves time to set the flag before the callbacks
  // run. Activation then delivers awake and onEnable together.
  object.setActive(false);
  object.addComponent<Probe>()->hideSelfOnEnable = true;
  object.setActive(true);
  EXPECT_FALSE(object.activeSelf());
  // The nested switch-off still pairs onEnable with onDisable, and the step that follows brings no
  // start because the object is inactive again.
  EXPECT_THAT(takeLog(), ElementsAre("Marker:awake", "Marker:onEnable", "Marker:onDisable"));
  world.step(kFrame);
  EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameDisableBeforeDestroy) {
  GameObject& parent = world.createObject("P");
  parent.addComponent<Probe>();
  GameObject& child = world.createObject("C", &parent.transform());
  auto* childProbe = child.addComponent<Probe>();
  Ref<GameObject> handle(&child);
  Ref<Probe> probeHandle(childProbe);
  world.step(kFrame);
  takeLog();

  world.destroy(parent);
  EXPECT_TRUE(handle) << "the object stays valid for the rest of the frame";
  EXPECT_EQ(child.name(), "C");
  // The end of this step removes both objects, so afterwards the test looks only through the Refs
  // and find, not through parent, child or childProbe.
  world.step(kFrame);
  // The whole tree is disabled before any part of it is destroyed, parent first in both passes.
  EXPECT_THAT(takeLifecycleLog(), ElementsAre("P:onDisable", "C:onDisable", "P:onDestroy", "C:onDestroy"));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle);
  EXPECT_EQ(probeHandle.get(), nullptr);
  EXPECT_EQ(world.find("P"), nullptr);
}

TEST_F(Lifecycle, DestroyingPartOfADyingTreeFromItsOwnDestructionCallIsSafe) {
  GameObject& parent = world.createObject("P");
  GameObject& child = world.createObject("C", &parent.transform());
  GameObject& other = world.createObject("Other");
  auto* probe = parent.addComponent<Probe>();
  // This creates a chain: P destroys C, which is already dying with it, and C then destroys Other,
  // which was not marked at all. A single step has to finish all of it.
  probe->destroyInOnDestroy = &child;
  child.addComponent<Probe>()->destroyInOnDestroy = &other;
  world.step(kFrame);
  takeLog();
  world.destroy(parent);
  world.step(kFrame);
  EXPECT_EQ(world.find("C"), nullptr);
  EXPECT_EQ(world.find("Other"), nullptr) << "an object outside the tree goes in a further round";
  world.unloadScene();
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyAfterADelayOfGameTime) {
  GameObject& object = world.createObject("Timed");
  Ref<GameObject> handle(&object);
  world.destroy(object, 0.5);
  // Runs 29 frames, about 0.483 s, so the object must still exist; the next step reaches 0.5 s and
  // removes it.
  for (int frame = 1; frame < 30; ++frame) world.step(kFrame);
  EXPECT_TRUE(handle);
  world.step(kFrame);
  EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  GameObject& object = world.createObject("Host");
  auto* probe = object.addComponent<Probe>();
  world.step(kFrame);
  takeLog();
  world.destroy(*probe);
  EXPECT_EQ(object.getComponent<Probe>(), probe) << "still there until the end of the frame";
  world.step(kFrame);
  EXPECT_THAT(takeLifecycleLog(), ElementsAre("Host:onDisable", "Host:onDestroy"));
  EXPECT_EQ(object.getComponent<Probe>(), nullptr);
  EXPECT_NE(world.find("Host"), nullptr);
}

TEST_F(Lifecycle, SceneTeardownRunsEveryDestructionCallWhileAllObjectsAreAlive) {
  world.createObject("First").addComponent<Probe>();
  world.createObject("Second").addComponent<Probe>();
  world.step(kFrame);
  takeLog();
  // Unlike destroy, this takes effect inside the call, without a step. Both objects are disabled
  // before the first onDestroy, so a destruction call can still reach other objects.
  world.unloadScene();
  EXPECT_THAT(takeLog(),
              ElementsAre("First:onDisable", "Second:onDisable", "First:onDestroy", "Second:onDestroy"));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  GameObject& bad = world.createObject("Bad");
  bad.addComponent<Probe>()->throwInUpdate = true;
  world.createObject("Good").addComponent<Probe>();
  world.step(kFrame);
  world.step(kFrame);
  // One error per frame: a throwing component is not switched off, and its update is tried again
  // on the next step.
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("probe failed on purpose"));
  EXPECT_TRUE(log.contains("'Bad'"));
  EXPECT_EQ(world.find("Good")->getComponent<Probe>()->updates, 2);
}

TEST_F(Lifecycle, CloneCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
  GameObject& outside = world.createObject("Outside");
  GameObject& original = world.createObject("Original");
  original.setTag("Crate");
  original.transform().setLocalPosition({1, 2, 3});
  GameObject& inner = world.createObject("Inner", &original.transform());
  inner.setActive(false);
  auto* probe = original.addComponent<Probe>();
  probe->value = 7;
  // target points inside the cloned tree and other points outside it, which are the two cases the
  // copy must treat differently.
  probe->target = &inner;
  probe->other = &outside;

  GameObject& parent = world.createObject("Parent");
  parent.transform().setLocalPosition({10, 0, 0});
  GameObject& copy = world.instantiate(original, &parent.transform());
  auto* copied = copy.getComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copy.tag(), "Crate");
  ASSERT_EQ(copy.transform().childCount(), 1u);
  GameObject& innerCopy = copy.transform().child(0)->gameObject();
  EXPECT_EQ(copied->target.get(), &innerCopy);
  EXPECT_FALSE(innerCopy.activeSelf());
  EXPECT_EQ(copied->other.get(), &outside) << "references outside the tree stay";
  // The local position (1, 2, 3) is kept and the parent's (10, 0, 0) is added to it.
  EXPECT_EQ(copy.transform().position(), Vec3(11, 2, 3)) << "the original's local values, under the parent";
}

TEST_F(Lifecycle, FindByNamePathTagAndType) {
  GameObject& root = world.createObject("Root");
  GameObject& hand = world.createObject("Hand", &root.transform());
  hand.setTag("Player");
  hand.addComponent<Probe>();
  GameObject& hidden = world.createObject("Hidden");
  hidden.setTag("Player");
  hidden.setActive(false);

  EXPECT_EQ(world.find("Hand"), &hand);
  EXPECT_EQ(world.find("Root/Hand"), &hand);
  EXPECT_EQ(world.find("Hidden"), nullptr) << "find sees active objects only";
  EXPECT_EQ(world.findWithTag("Player"), &hand);
  // Hidden carries the same tag but is inactive, so only Hand is counted.
  EXPECT_EQ(world.findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(world.findObjectOfType<Probe>(), hand.getComponent<Probe>());
  hand.setActive(false);
  EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(world.findObjectOfType<Probe>(true), nullptr);
  // Hand is switched off by now, so the lookup through a transform finds inactive children too,
  // unlike world.find.
  EXPECT_EQ(root.transform().find("Hand"), &hand.transform());
}

TEST_F(Lifecycle, SetParentKeepsOrKeepsNotTheWorldPosition) {
  GameObject& parent = world.createObject("Parent");
  parent.transform().setPosition({5, 0, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& item = world.createObject("Item");
  item.transform().setPosition({1, 1, 1});

  item.transform().setParent(&parent.transform(), true);
  EXPECT_NEAR(glm::distance(item.transform().position(), Vec3(1, 1, 1)), 0.0f, 1e-5f);
  // The local position is the world offset divided by the parent's scale: (1 - 5) / 2 = -2 on x
  // and (1 - 0) / 2 = 0.5 on y and z.
  EXPECT_NEAR(glm::distance(item.transform().localPosition(), Vec3(-2, 0.5f, 0.5f)), 0.0f, 1e-5f);

  // With false the local values stay as they are, so the former local position becomes the world
  // position.
  item.transform().setParent(nullptr, false);
  EXPECT_NEAR(glm::distance(item.transform().position(), Vec3(-2, 0.5f, 0.5f)), 0.0f, 1e-5f);
  EXPECT_EQ(world.roots().back(), &item);

  LogCapture log;
  // This first call is valid because Item is a root. The second would put Item under its own
  // child, and it alone accounts for the single error.
  parent.transform().setParent(&item.transform());
  item.transform().setParent(&parent.transform());
  EXPECT_EQ(log.count(LogLevel::Error), 1) << "a cycle is refused";
}

}  // namespace
}  // namespace engine::testing
