// Trigger contacts: enter, stay and exit on both sides, what ends a contact, and callbacks that change
// the world while contacts are being reported.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/physics/TriggerLog.h"
#include "tests/support/CaseName.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks trigger contacts by their effects: a test moves, switches or destroys objects between
// steps and compares the calls their behaviours received. TriggerLog writes those calls to one
// list that outlives each test's world; SetUp clears it and take() empties it, so a comparison
// sees just what came since the previous take(). The order of the lines is part of what is
// checked. Pairs, and the two sides within a pair, follow the order in which the colliders were
// switched on, and exits found by a step come before its enters.
constexpr Vec3 kInside(0.0f, 0.0f, 0.0f);
// A walker's ball here spans x 9.5 to 10.5, while a zone at the origin ends at x 1.
constexpr Vec3 kFarAway(10.0f, 0.0f, 0.0f);

class TriggerContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by all tests in the program, so lines left by an earlier test would
    // otherwise turn up in this test's first take().
    triggerLog().clear();
    // Asks for the world's physics before the test creates its first object; the result is not
    // needed here.
    PhysicsSystem::of(world);
  }

  // A trigger box of 2 x 2 x 2 at `position`, listening.
  GameObject& zone(const std::string& name, Vec3 position = kInside) {
    GameObject& object = world.createObject(name);
    object.transform().setPosition(position);
    auto* box = object.addComponent<BoxCollider>();
    box->isTrigger = true;
    // Full edge lengths, not half: the box reaches 1 unit from its centre along each axis.
    box->size = Vec3(2.0f);
    object.addComponent<TriggerLog>();
    return object;
  }
  // A solid ball of radius 0.5 carried by a kinematic body, listening.
  GameObject& walker(const std::string& name, Vec3 position = kInside) {
    GameObject& object = world.createObject(name);
    object.transform().setPosition(position);
    object.addComponent<SphereCollider>();
    // A contact needs a moving body on at least one side. The walker brings it, so zones can do
    // without one.
    object.addComponent<RigidBody>()->isKinematic = true;
    object.addComponent<TriggerLog>();
    return object;
  }
  // One frame of exactly one fixed step.
  void step(int frames = 1) {
    // Each frame passes exactly one fixed step of time, so no remainder builds up and n frames
    // give n rounds of contact calls.
    for (int i = 0; i < frames; ++i) world.step(Time::kFixedStep);
  }
  // Swapping with an empty vector hands over the lines and clears the shared log in one go, so a
  // second take() without a step in between returns nothing. Tests also call it just to throw away
  // lines they do not check.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(triggerLog());
    return out;
  }

  World world;
};

TEST_F(TriggerContacts, EnterOnceThenStayEveryStepThenExitReachBothSides) {
  zone("Zone");
  GameObject& w = walker("Walker", kFarAway);
  step();
  EXPECT_THAT(take(), IsEmpty());

  w.transform().setPosition(kInside);
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Walker", "Walker:Enter:Zone")) << "no stay in the enter step";
  // Three steps with two sides each give six lines, the zone first each time because it was
  // created first.
  step(3);
  EXPECT_THAT(take(), ElementsAre("Zone:Stay:Walker", "Walker:Stay:Zone", "Zone:Stay:Walker",
                                  "Walker:Stay:Zone", "Zone:Stay:Walker", "Walker:Stay:Zone"));

  w.transform().setPosition(kFarAway);
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Exit:Walker", "Walker:Exit:Zone"));
  step();
  EXPECT_THAT(take(), IsEmpty());
}

// One fixed step is 0.02 s here, so stays must count simulated time and not calls to world.step().
TEST_F(TriggerContacts, StaysFollowTheFixedStepRateNotTheFrameRate) {
  GameObject& z = zone("Zone");
  walker("Walker");
  step();
  auto* log = z.getComponent<TriggerLog>();
  ASSERT_EQ(log->enters, 1);

  // The setup step left no remainder, so 0.1 s divides into five steps of 0.02 s.
  world.step(0.1);  // one long frame: five fixed steps
  EXPECT_EQ(log->stays, 5);
  // The first 0.01 s is too short for a step and is carried over; the second completes 0.02 s,
  // which gives one more stay and a total of 6.
  world.step(0.01);
  world.step(0.01);  // two short frames: one fixed step between them
  EXPECT_EQ(log->stays, 6);
  EXPECT_EQ(log->enters, 1);
}

// One way to break a contact without moving anything, with the exact lines expected at the break
// and at the return. The same function does both, depending on its last argument.
struct SwitchCase {
  // Goes into the failure messages and, through CaseNameFromWhat, into the generated test's name.
  const char* what;
  void (*switchOff)(GameObject& zone, GameObject& walker, bool on);
  // A side whose object is inactive hears no exit, so the two setActive cases expect one line and
  // the two setEnabled cases expect two.
  std::vector<std::string> exits;   // at the step after switching off
  std::vector<std::string> enters;  // at the step after switching back on
};

class SwitchingOff : public TriggerContacts, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingOff, EndsTheContactAtTheNextStepAndSwitchingOnEntersAgain) {
  const SwitchCase& c = GetParam();
  GameObject& z = zone("Zone");
  GameObject& w = walker("Walker");
  // The first step enters and the second stays, so the contact is well under way before it is
  // switched off. The take() below drops those lines.
  step(2);
  take();

  c.switchOff(z, w, false);
  EXPECT_THAT(take(), IsEmpty()) << c.what << ": nothing is told inside the switching call";
  step();
  EXPECT_EQ(take(), c.exits) << c.what;
  step(2);
  EXPECT_THAT(take(), IsEmpty()) << c.what << ": no stays while switched off";

  // Nothing has moved in the meantime, so the overlap is still there and the next step has to
  // report it as a new contact.
  c.switchOff(z, w, true);
  step();
  EXPECT_EQ(take(), c.enters) << c.what << ": still overlapping, so a new enter";
  step();
  EXPECT_EQ(take().size(), 2u) << c.what << ": then stays on both sides";
}

// Whoever was switched on first is told first, so switching on again moves a side to the back.
INSTANTIATE_TEST_SUITE_P(
    TriggerContacts, SwitchingOff,
    ::testing::Values(SwitchCase{"zone collider disabled",
                                 [](GameObject& z, GameObject&, bool on) {
                                   // Just the collider goes off, so the zone's log still hears its
                                   // own exit. Switching on again puts the zone behind the walker,
                                   // which is why the walker is told first on the new enter.
                                   z.getComponent<BoxCollider>()->setEnabled(on);
                                 },
                                 {"Zone:Exit:Walker", "Walker:Exit:Zone"},
                                 {"Walker:Enter:Zone", "Zone:Enter:Walker"}},
                      SwitchCase{"walker collider disabled",
                                 [](GameObject&, GameObject& w, bool on) {
                                   // The walker was already second in order, so moving to the back
                                   // changes nothing and the zone is still told first.
                                   w.getComponent<SphereCollider>()->setEnabled(on);
                                 },
                                 {"Zone:Exit:Walker", "Walker:Exit:Zone"},
                                 {"Zone:Enter:Walker", "Walker:Enter:Zone"}},
                      SwitchCase{"zone object switched off",
                                 [](GameObject& z, GameObject&, bool on) { z.setActive(on); },
                                 {"Walker:Exit:Zone"},
                                 {"Walker:Enter:Zone", "Zone:Enter:Walker"}},
                      SwitchCase{"walker object switched off",
                                 [](GameObject&, GameObject& w, bool on) { w.setActive(on); },
                                 {"Zone:Exit:Walker"},
                                 {"Zone:Enter:Walker", "Walker:Enter:Zone"}}),
    testsupport::CaseNameFromWhat());

// Comparing only the overlap before and after the step would show no change here. The contact
// still has to end, because its collider was switched off in between. The exit pair keeps the old
// order with the zone first, while the enter pair has the new one with the walker first.
TEST_F(TriggerContacts, OffAndOnAgainInOneFrameStillEndsTheContactAndStartsANewOne) {
  GameObject& z = zone("Zone");
  walker("Walker");
  step();
  take();
  z.getComponent<BoxCollider>()->setEnabled(false);
  z.getComponent<BoxCollider>()->setEnabled(true);
  step();
  EXPECT_THAT(take(),
              ElementsAre("Zone:Exit:Walker", "Walker:Exit:Zone", "Walker:Enter:Zone", "Zone:Enter:Walker"));
}

// Three zones lie over the walker, each with one thing switched off: the object, the collider, the
// listening behaviour. The first two prevent a contact; the third does not, since trigger calls
// reach disabled behaviours too.
TEST_F(TriggerContacts, InactiveObjectsAndDisabledCollidersMakeNoContactButDisabledBehavioursHear) {
  GameObject& hidden = zone("Hidden");
  hidden.setActive(false);
  GameObject& off = zone("Off");
  off.getComponent<BoxCollider>()->setEnabled(false);
  GameObject& deaf = zone("Deaf");
  deaf.getComponent<TriggerLog>()->setEnabled(false);
  walker("Walker");
  step();
  EXPECT_THAT(take(), ElementsAre("Deaf:Enter:Walker", "Walker:Enter:Deaf"));
}

// Hears the start and the end of contacts only.
class EdgeLog : public Behaviour {
 public:
  int enters = 0, exits = 0;

 protected:
  void onTriggerEnter(Collider&) override { ++enters; }
  void onTriggerExit(Collider&) override { ++exits; }
};

// Expected counts come from the steps below. Five steps give 1 enter and 4 stays, the step after
// moving away gives 1 exit, and three steps back inside give 1 enter and 2 stays. That makes 2
// enters, 1 exit and 4 + 2 stays for each walker, and twice as much for the zone, which meets two
// of them.
TEST_F(TriggerContacts, ABehaviourWithoutAStayHandlerStillHearsEntersAndExitsAndItsNeighboursStays) {
  GameObject& z = zone("Zone");
  auto* edges = z.addComponent<EdgeLog>();  // after the zone's log
  GameObject& w = walker("Walker");
  auto* walkerEdges = w.addComponent<EdgeLog>();
  // The walker now has a log on both sides of the behaviour that lacks a stay handler, so a stay
  // must pass over the middle one and still reach the last.
  auto* walkerLog = w.addComponent<TriggerLog>();  // after the walker's edges
  walkerLog->label = "Second";
  // A walker hearing only the edges of its contacts, which is given a stay handler later.
  GameObject& quiet = world.createObject("Quiet");
  quiet.addComponent<SphereCollider>();
  quiet.addComponent<RigidBody>()->isKinematic = true;
  auto* quietEdges = quiet.addComponent<EdgeLog>();
  step(5);
  w.transform().setPosition(kFarAway);
  quiet.transform().setPosition(kFarAway);
  step();
  w.transform().setPosition(kInside);
  quiet.transform().setPosition(kInside);
  step(3);
  for (const EdgeLog* heard : {walkerEdges, quietEdges}) {
    EXPECT_EQ(heard->enters, 2);
    EXPECT_EQ(heard->exits, 1);
  }
  EXPECT_EQ(edges->enters, 2 * 2) << "from the walker and the quiet one";
  EXPECT_EQ(edges->exits, 2 * 1);
  EXPECT_EQ(walkerLog->stays, 4 + 2);
  // This is the log that walker() added, the first of the two on the object.
  EXPECT_EQ(w.getComponent<TriggerLog>()->stays, 4 + 2);
  EXPECT_EQ(z.getComponent<TriggerLog>()->stays, 2 * (4 + 2)) << "from the walker and the quiet one";
  // Added while the contact is already open, so it gets stays for a contact whose enter it never
  // heard. Whether an object listens for stays must therefore not be settled once at the enter.
  auto* lateLog = quiet.addComponent<TriggerLog>();
  step(2);
  EXPECT_EQ(lateLog->stays, 2);
}

// Both conditions are tested apart: the zones and the wall include triggers but no body, while
// walker and wall have a body but no trigger. Neither combination may produce a line.
TEST_F(TriggerContacts, OnlyPairsWithAMovingBodyAndATriggerMakeContacts) {
  zone("ZoneA");
  zone("ZoneB");  // two zones laid over each other in the scene
  GameObject& wall = world.createObject("Wall");
  wall.addComponent<BoxCollider>();
  wall.addComponent<TriggerLog>();
  step();
  EXPECT_THAT(take(), IsEmpty()) << "nothing in the scene moves itself";

  // A solid walker against the solid wall: no trigger, no contact.
  GameObject& w = walker("Walker", kFarAway);
  // Moved before the first step after its creation, so physics never sees it at the far position
  // and no exit can appear.
  w.transform().setPosition(Vec3(0.0f));
  step();
  EXPECT_THAT(take(), ElementsAre("ZoneA:Enter:Walker", "Walker:Enter:ZoneA", "ZoneB:Enter:Walker",
                                  "Walker:Enter:ZoneB"));

  // An item held by the walker moves with it: its body is on an ancestor.
  w.transform().setPosition(kFarAway);
  // The item has a collider but no body of its own and counts as moving through its parent.
  GameObject& item = world.createObject("Item", &w.transform());
  item.addComponent<SphereCollider>()->radius = 0.2f;
  item.addComponent<TriggerLog>();
  step();
  // Drops the exits caused by moving the walker away.
  take();
  // Item and walker overlap too, but both are solid, so no contact arises between them. Each zone
  // reports the two separately, and the walker does not hear the enters of the item it carries.
  w.transform().setPosition(Vec3(0.0f, 0.0f, 0.5f));
  step();
  EXPECT_THAT(take(), ElementsAre("ZoneA:Enter:Walker", "Walker:Enter:ZoneA", "ZoneA:Enter:Item",
                                  "Item:Enter:ZoneA", "ZoneB:Enter:Walker", "Walker:Enter:ZoneB",
                                  "ZoneB:Enter:Item", "Item:Enter:ZoneB"));
}

// A zone without a body could have its placement worked out once and kept. Each part below changes
// that placement by another route: the parent's position, the box's size, the parent's scale, and
// a body added later.
TEST_F(TriggerContacts, StandingZonesPlacedOnceStillFollowEveryChange) {
  GameObject& holder = world.createObject("Holder");
  GameObject& z = zone("Zone");
  z.transform().setParent(&holder.transform());
  GameObject& w = walker("Walker", Vec3(5.0f, 0.0f, 0.0f));
  auto* box = z.getComponent<BoxCollider>();
  step(3);
  EXPECT_THAT(take(), IsEmpty());

  // The zone's own local position stays untouched. It now spans x 4 to 6, around the walker at 5.
  holder.transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));  // the zone moves with what holds it
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Walker", "Walker:Enter:Zone"));
  EXPECT_EQ(box->placedBounds().min, Vec3(4.0f, -1.0f, -1.0f));

  // The ball now spans x 7 to 8 and the zone ends at 6, so the contact ends.
  w.transform().setPosition(Vec3(7.5f, 0.0f, 0.0f));
  step();
  take();
  // Written straight to the field with no call to announce it. Half of 6 is 3, so the zone spans x
  // 2 to 8 and reaches the ball again.
  box->size = Vec3(6.0f);  // a zone grown by the game reaches the walker again
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Walker", "Walker:Enter:Zone"));

  // Size 6 times 0.1 is 0.6, so the zone shrinks to x 4.7 to 5.3, well short of the ball at 7.
  holder.transform().setLocalScale(Vec3(0.1f));
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Exit:Walker", "Walker:Exit:Zone")) << "scaled down with its holder";

  // A walker's body given to the zone makes the zone move; taken away, the zone stands again.
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition(Vec3(20.0f, 0.0f, 0.0f));
  wall.addComponent<BoxCollider>()->size = Vec3(2.0f);
  z.transform().setParent(nullptr);
  z.transform().setPosition(Vec3(20.0f, 0.0f, 0.0f));
  step();
  EXPECT_THAT(take(), IsEmpty()) << "two standing colliders never meet";
  // Nothing moves in this step; the new body alone makes the pair count. The wall has no log,
  // hence a single line.
  z.addComponent<RigidBody>()->isKinematic = true;
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Wall"));
}

// C spans x 3 to 5 and A and B span x -1 to 1, so no position of the walker used here touches both
// groups.
TEST_F(TriggerContacts, ExitsComeBeforeEntersAndPairsFollowTheOrderTheyWereSwitchedOn) {
  zone("C", Vec3(4.0f, 0.0f, 0.0f));
  zone("A", Vec3(0.0f));
  zone("B", Vec3(0.0f, 0.0f, 0.5f));
  GameObject& w = walker("Walker", Vec3(4.0f, 0.0f, 0.0f));
  step();
  take();
  w.transform().setPosition(Vec3(0.0f));  // leaves C, enters A and B in one step
  step();
  EXPECT_THAT(take(), ElementsAre("C:Exit:Walker", "Walker:Exit:C", "A:Enter:Walker", "Walker:Enter:A",
                                  "B:Enter:Walker", "Walker:Enter:B"));
}

// Destruction waits for the end of the frame, so the contact still counts during the fixed step.
// The walker is skipped as a listener from the destroy() call on, while the zone hears both the
// stay and the exit.
TEST_F(TriggerContacts, DestroyingAnObjectEndsItsContactsWithTheFramesDestructions) {
  GameObject& z = zone("Zone");
  GameObject& w = walker("Walker");
  step();
  take();
  world.destroy(w);
  step();  // the zone's stay of this step, then the destruction at the end of the frame; the walker,
           // on its way out, hears nothing more
  EXPECT_THAT(take(), ElementsAre("Zone:Stay:Walker", "Zone:Exit:Walker"));
  step(2);
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_EQ(PhysicsSystem::of(world).contactCount(), 0u);
  EXPECT_EQ(z.getComponent<TriggerLog>()->exits, 1);
}

// Unlike destroying the object, this leaves both logs alive, so the exit reaches the zone as well.
// The stays come first because the collider is still present during the fixed step.
TEST_F(TriggerContacts, DestroyingOnlyTheColliderTellsBothSides) {
  GameObject& z = zone("Zone");
  walker("Walker");
  step();
  take();
  world.destroy(*z.getComponent<BoxCollider>());
  step();
  EXPECT_THAT(take(),
              ElementsAre("Zone:Stay:Walker", "Walker:Stay:Zone", "Zone:Exit:Walker", "Walker:Exit:Zone"));
  step();
  EXPECT_THAT(take(), IsEmpty());
}

// Enter and exit fall in the same step() here: the enter is reported in the fixed step, then the
// end of the frame removes the walker and closes the contact.
TEST_F(TriggerContacts, AZoneDestroyingWhatEntersIsSafeAndHearsTheExit) {
  GameObject& z = zone("Zone");
  z.getComponent<TriggerLog>()->onEnter = [](TriggerLog& self, Collider& other) {
    self.world().destroy(other.gameObject());
  };
  walker("Walker");
  step();
  // Destroyed by the zone's enter, the walker hears neither its own enter nor the exit.
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Walker", "Zone:Exit:Walker"));
  EXPECT_EQ(world.find("Walker"), nullptr);
  step(2);
  EXPECT_THAT(take(), IsEmpty());
}

// Both walkers' contacts are found in the same step, which makes four enter calls due. After the
// first one the point is inactive, and the other three must be dropped, including First's half of
// the pair being reported. The point did hear one enter, but an inactive object hears no exit.
TEST_F(TriggerContacts, AZoneSwitchingItselfOffDropsTheContactsStillQueuedThroughIt) {
  GameObject& z = zone("Point");
  z.getComponent<TriggerLog>()->onEnter = [](TriggerLog& self, Collider&) {
    self.gameObject().setActive(false);
  };
  walker("First");
  walker("Second");
  step();
  EXPECT_THAT(take(), ElementsAre("Point:Enter:First")) << "the point is gone before anyone else is told";
  step(2);
  EXPECT_THAT(take(), IsEmpty()) << "nobody heard an enter, so nobody hears an exit";
}

TEST_F(TriggerContacts, ACallbackMayCreateAZoneWhichEntersAtTheNextStep) {
  GameObject& z = zone("Zone");
  // Adds a collider while contacts are being reported. It lands exactly on the walker, yet must
  // not join the current round.
  z.getComponent<TriggerLog>()->onEnter = [this](TriggerLog&, Collider& other) {
    zone("Spawned", other.transform().position());
  };
  walker("Walker");
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Walker", "Walker:Enter:Zone"));
  step();
  // New enters come before the stays of older contacts. The walker is told first because it was
  // switched on before the spawned zone. The two zones overlap as well, but neither has a moving
  // body.
  EXPECT_THAT(take(), ElementsAre("Walker:Enter:Spawned", "Spawned:Enter:Walker", "Zone:Stay:Walker",
                                  "Walker:Stay:Zone"));
}

// The hero gets neither a separate collider nor a RigidBody, so the mover has to supply both the
// shape and the moving side of the pair.
TEST_F(TriggerContacts, ACharacterMoverIsItsCharactersCollider) {
  zone("Zone", Vec3(3.0f, 0.0f, 0.0f));
  GameObject& hero = world.createObject("Hero");
  auto* mover = hero.addComponent<CharacterMover>();
  hero.addComponent<TriggerLog>();
  step();
  EXPECT_THAT(take(), IsEmpty());
  // The zone starts at x 2, so this move brings the hero's centre to its near face.
  mover->move(Vec3(2.0f, 0.0f, 0.0f));
  step();
  EXPECT_THAT(take(), ElementsAre("Zone:Enter:Hero", "Hero:Enter:Zone"));
}

TEST_F(TriggerContacts, ScaledAndTurnedZonesUseTheirWorldShape) {
  GameObject& big = zone("Big");
  big.transform().setLocalScale(Vec3(4.0f, 1.0f, 1.0f));  // 8 wide along x
  GameObject& turned = zone("Turned", Vec3(0.0f, 0.0f, 20.0f));
  // Unturned, this box would span x -4 to 4 and hold the walker at x 3.5. Turned by 90 degrees it
  // spans z 16 to 24 and only x -0.5 to 0.5, so that walker is outside and the one at z 23.5 is
  // inside.
  turned.getComponent<BoxCollider>()->size = Vec3(8.0f, 2.0f, 1.0f);
  turned.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // now long along z
  walker("InBig", Vec3(3.5f, 0.0f, 0.0f));
  walker("BesideTurned", Vec3(3.5f, 0.0f, 20.0f));
  walker("InTurned", Vec3(0.0f, 0.0f, 23.5f));
  step();
  EXPECT_THAT(take(), ElementsAre("Big:Enter:InBig", "InBig:Enter:Big", "Turned:Enter:InTurned",
                                  "InTurned:Enter:Turned"));
}

TEST(TriggerScenes, ScenesPlaceCollidersBodiesAndTheirFields) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "woolwood-physics-scene";
  // Clears what an earlier run may have left: a failed ASSERT returns before the removal at the
  // end.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  std::ofstream(root / "scenes" / "Pad.json") << R"({
    "objects": [
      { "name": "Pad", "components": [
          { "type": "BoxCollider", "isTrigger": true, "size": [6, 1, 6], "center": [0, 0.5, 0] },
          { "type": "TriggerLog" } ] },
      { "name": "Cart", "position": [2.5, 0.5, 2.5], "components": [
          { "type": "SphereCollider", "radius": 0.25 },
          { "type": "RigidBody", "isKinematic": true, "useGravity": false },
          { "type": "TriggerLog" } ] },
      { "name": "Keeper", "position": [-2.5, 0, 0], "components": [
          { "type": "CharacterMover", "radius": 0.3, "height": 1.5 } ] },
      { "name": "Post", "position": [20, 0, 0], "components": [
          { "type": "CapsuleCollider", "isTrigger": true, "radius": 0.1, "height": 0.5 } ] }
    ]
  })";
  // Declared before the world that is given its address, so it is destroyed after that world.
  SceneLoader loader(root);
  World world;
  world.setSceneSource(&loader);
  // No fixture here, so the shared log has to be cleared by hand.
  triggerLog().clear();
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Pad", error)) << error;
  world.step(Time::kFixedStep);
  // The pad covers x and z from -3 to 3 and y from 0 to 1, which takes in the cart at 2.5 and the
  // keeper at -2.5. The keeper has no log, so just the pad's side of that contact appears.
  EXPECT_THAT(triggerLog(), ElementsAre("Pad:Enter:Cart", "Cart:Enter:Pad", "Pad:Enter:Keeper"))
      << "the pad's size, the cart's radius and the keeper's capsule come from the file";
  const auto* mover = world.find("Keeper")->getComponent<CharacterMover>();
  EXPECT_FLOAT_EQ(mover->radius, 0.3f);
  EXPECT_FLOAT_EQ(mover->height, 1.5f);
  EXPECT_FALSE(world.find("Cart")->getComponent<RigidBody>()->useGravity);
  // At x 20 the post touches nothing, so its fields are read directly.
  const auto* post = world.find("Post")->getComponent<CapsuleCollider>();
  EXPECT_TRUE(post->isTrigger);
  EXPECT_FLOAT_EQ(post->radius, 0.1f);
  EXPECT_FLOAT_EQ(post->height, 0.5f);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::testing
