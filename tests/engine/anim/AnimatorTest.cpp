// Animator parameters, triggers, controllers by name, the frame phase, and animation events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::probeLog;
// Frame counts below convert at this rate: 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60;

class Animators : public ::testing::Test {
 protected:
  void SetUp() override { probeLog().clear(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // An object with an animator of `controller` and one child per part name.
  Animator& animated(const std::string& controller, std::initializer_list<const char*> parts = {},
                     const std::string& name = "Thing") {
    GameObject& object = world.createObject(name);
    for (const char* part : parts) world.createObject(part, &object.transform());
    auto* animator = object.addComponent<Animator>();
    animator->setController(controller);
    return *animator;
  }
  // Dereferences the result of find, so the name must be one of the parts given to animated.
  Transform& part(Animator& a, const char* name) { return *a.transform().find(name); }
  World world;
};

// A trigger is a flag, not a queue: two sets before the frame leave one flag. triggerCount counts
// consumptions, so it reads 0, then 1. The 60 further frames outlast the 0.5 s clip and reach
// Closed without a second consumption.
TEST_F(Animators, TriggerIsConsumedOnceByTheNextEvaluation) {
  Animator& box = animated("Box", {"Lid"});
  box.setTrigger("close_box");
  box.setTrigger("close_box");
  EXPECT_TRUE(box.isTriggerSet("close_box"));
  EXPECT_EQ(box.triggerCount("close_box"), 0) << "nothing consumes it before the frame";
  run(1);
  EXPECT_FALSE(box.isTriggerSet("close_box"));
  EXPECT_EQ(box.triggerCount("close_box"), 1) << "setting it twice is still one trigger";
  EXPECT_EQ(box.stateName(), "Close");
  run(60);
  EXPECT_EQ(box.triggerCount("close_box"), 1);
  EXPECT_EQ(box.stateName(), "Closed");
}

// A disabled animator consumes nothing, so the trigger stays set for ten frames until resetTrigger
// removes it. Enabling then finds nothing to consume, and the last set shows that a reset trigger
// can be used again.
TEST_F(Animators, TriggerWaitsWhileTheAnimatorIsOffAndResetClearsIt) {
  Animator& box = animated("Box");
  box.setEnabled(false);
  box.setTrigger("close_box");
  run(10);
  EXPECT_TRUE(box.isTriggerSet("close_box"));
  EXPECT_EQ(box.stateName(), "Open");
  box.resetTrigger("close_box");
  box.setEnabled(true);
  run(1);
  EXPECT_EQ(box.triggerCount("close_box"), 0);
  EXPECT_EQ(box.stateName(), "Open");
  box.setTrigger("close_box");
  run(1);
  EXPECT_EQ(box.triggerCount("close_box"), 1);
}

// Parameters are told apart by name and type together, so the bool and the trigger called
// CarryWood change independently and hasParameter needs the type.
TEST_F(Animators, SameNameAsBoolAndTriggerKeepsTwoValues) {
  Animator& hands = animated("Character", {"Body", "LeftArm", "RightArm"});
  EXPECT_TRUE(hands.hasParameter("CarryWood", AnimatorParameterType::Bool));
  EXPECT_TRUE(hands.hasParameter("CarryWood", AnimatorParameterType::Trigger));
  hands.setBool("CarryWood", true);
  hands.setTrigger("CarryWood");
  EXPECT_TRUE(hands.getBool("CarryWood"));
  EXPECT_TRUE(hands.isTriggerSet("CarryWood"));
  run(1);
  EXPECT_FALSE(hands.isTriggerSet("CarryWood"));
  EXPECT_EQ(hands.triggerCount("CarryWood"), 1);
  EXPECT_TRUE(hands.getBool("CarryWood")) << "consuming the trigger leaves the bool alone";
  hands.setBool("CarryWood", false);
  EXPECT_FALSE(hands.getBool("CarryWood"));
  EXPECT_EQ(hands.triggerCount("CarryWood"), 1);
}

TEST_F(Animators, UnknownParametersDoNothingAndWarnOnce) {
  LogCapture log;
  Animator& tree = animated("Tree", {}, "Oak");
  tree.setBool("Growht", true);
  tree.setBool("Growht", true);
  EXPECT_FALSE(tree.getBool("Growht"));
  EXPECT_FALSE(tree.hasParameter("Growht", AnimatorParameterType::Bool));
  // Counted before the setInteger below, which logs a further line. Two sets and a read of the
  // same missing bool have produced one warning.
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("Animator on 'Oak': controller 'Tree' has no bool parameter 'Growht'"));
  tree.setInteger("Growth", 1);
  EXPECT_TRUE(log.contains("has no int parameter 'Growth'")) << "a bool of that name is no int";
}

// With no controller there are no declarations to check a name against, so these values are stored
// without a warning and the trigger stays set.
TEST_F(Animators, WithoutAControllerParametersAreOnlyStored) {
  LogCapture log;
  Animator& plain = animated("");
  plain.setInteger("anim_val", 3);
  plain.setFloat("speed", 0.5f);
  plain.setTrigger("pickup");
  run(5);
  EXPECT_EQ(plain.getInteger("anim_val"), 3);
  EXPECT_EQ(plain.getFloat("speed"), 0.5f);
  EXPECT_TRUE(plain.isTriggerSet("pickup")) << "no controller consumes it";
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
  EXPECT_EQ(plain.activeController(), nullptr);
}

TEST_F(Animators, ControllerAssignedAtRunTimeKeepsParametersSetBefore) {
  Animator& customer = animated("", {"Body", "LeftArm", "RightArm"});
  customer.setInteger("anim_val", 1);
  run(2);
  customer.setController("Character");
  run(1);
  ASSERT_NE(customer.activeController(), nullptr);
  EXPECT_EQ(customer.stateName(), "Walk");
  EXPECT_EQ(customer.getFloat("speedMultiplayer"), 1.0f) << "declared parameters start at their defaults";
}

TEST_F(Animators, UnknownControllerIsNamedInOneLine) {
  LogCapture log;
  Animator& a = animated("Tre", {}, "Oak");
  // setController looks the name up at once, so the failure shows before any frame runs.
  EXPECT_EQ(a.activeController(), nullptr);
  // The engine's own controllers, then any the game added.
  EXPECT_TRUE(
      log.contains("Animator on 'Oak': no animator controller named 'Tre' (known: Box, Character, "
                   "Machine, Sheep, Tree"));
}

// Poses are measured by turning the hanging direction (0, -1, 0) by each limb's rotation; z then
// tells how far the limb points forward or back. The parts are siblings under the animated object,
// so the body's bob reaches the arms only if the pose moves them as well.
TEST_F(Animators, CharacterPoseFollowsItsParameters) {
  Animator& a = animated("Character", {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"});
  run(1);
  EXPECT_EQ(a.stateName(), "Idle");
  a.setInteger("anim_val", 1);
  float lowest = 1, highest = -1, maxStride = 0;
  for (int i = 0; i < 48; ++i) {  // one walk cycle
    run(1);
    const float y = part(a, "Body").localPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    const Vec3 leftHand = part(a, "LeftArm").localRotation() * Vec3(0, -1, 0);
    const Vec3 rightHand = part(a, "RightArm").localRotation() * Vec3(0, -1, 0);
    EXPECT_NEAR(leftHand.z, -rightHand.z, 1e-5f) << "one arm forward as the other goes back";
    const Vec3 leftFoot = part(a, "LeftLeg").localRotation() * Vec3(0, -1, 0);
    const Vec3 rightFoot = part(a, "RightLeg").localRotation() * Vec3(0, -1, 0);
    EXPECT_NEAR(leftFoot.z, -rightFoot.z, 1e-5f) << "one foot forward as the other goes back";
    EXPECT_LE(leftFoot.z * leftHand.z, 0.0f) << "each leg swings against the arm on its side";
    EXPECT_NEAR(part(a, "LeftArm").localPosition().y, y, 1e-5f) << "the shoulders ride the body's bob";
    maxStride = std::max(maxStride, std::abs(leftFoot.z));
  }
  EXPECT_GT(maxStride, 0.4f) << "the legs take real steps";
  EXPECT_EQ(a.stateName(), "Walk");
  EXPECT_GT(highest - lowest, 0.04f) << "walking bobs the body";
  EXPECT_NE(part(a, "LeftArm").localRotation(), part(a, "RightArm").localRotation()) << "arms swing in turn";

  a.setInteger("anim_val", 2);
  run(1);
  EXPECT_EQ(a.stateName(), "CarryIdle");
  const Vec3 leftHand = part(a, "LeftArm").localRotation() * Vec3(0, -1, 0);
  EXPECT_GT(leftHand.z, 0.9f) << "carrying holds the arms forward";
  EXPECT_EQ(part(a, "LeftArm").localRotation(), part(a, "RightArm").localRotation());
}

// The steps build on one another in a single animator, so their order matters. DropWood and pickup
// are seen after one frame, while their clips still play. The step after each has no trigger and
// runs 31 frames, so the clip has ended and Speed decides: Drop becomes Walk at 0.5, Pickup
// becomes CarryIdle at 0.
TEST_F(Animators, CharacterCarryingFollowsTriggersAndSpeed) {
  struct Step {
    const char* trigger;  // null: none
    float speed;
    const char* state;
  };
  const Step steps[] = {{"CarryWood", 0, "CarryIdle"}, {nullptr, 0.5f, "CarryWalk"},
                        {"DropWood", 0.5f, "Drop"},    {nullptr, 0.5f, "Walk"},
                        {"carrying", 0, "CarryIdle"},  {"HandsEmpty", 0, "Idle"},
                        {"pickup", 0, "Pickup"},       {nullptr, 0, "CarryIdle"}};
  Animator& a = animated("Character", {"Body", "LeftArm", "RightArm"});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.trigger ? step.trigger : "no trigger");
    if (step.trigger) a.setTrigger(step.trigger);
    a.setFloat("Speed", step.speed);
    run(1);
    if (!step.trigger) run(30);  // past any pick-up or drop clip
    EXPECT_EQ(a.stateName(), step.state);
  }
}

// The hands' bools are signs each time they are set on, like the triggers: the latest sign wins,
// whatever a bool still holds from before (a workshop pick-up sets "CarryWood" and nothing but the log
// machine ever clears it; the log machine sets "HandsEmpty" and nothing clears that).
TEST_F(Animators, CharacterCarryingFollowsTheLatestSignOfTheHands) {
  struct Step {
    const char* what;
    const char* name;
    // False fires the trigger of that name instead, and value is then unused.
    bool isBool;
    bool value;
    const char* state;
  };
  // One animator goes through all rows. In the third, CarryWood is still true from the first, so
  // setting it counts although the value does not change. In the fourth, clearing it is no sign,
  // so the character keeps carrying until HandsEmpty is set on. In the sixth, the CarryWood
  // trigger wins over the HandsEmpty bool that is still on.
  const Step steps[] = {
      {"a pick-up sets the bool", "CarryWood", true, true, "CarryIdle"},
      {"a drop fires its triggers; the bool stays on", "HandsEmpty", false, true, "Idle"},
      {"the next pick-up sets the bool again", "CarryWood", true, true, "CarryIdle"},
      {"the log machine clears it and sets the empty hands", "CarryWood", true, false, "CarryIdle"},
      {"... and sets the empty hands", "HandsEmpty", true, true, "Idle"},
      {"a later take from a pile fires its trigger", "CarryWood", false, true, "CarryIdle"},
      {"a pick-up sets the bool on while the empty hands stay on", "CarryWood", true, true, "CarryIdle"},
  };
  Animator& a = animated("Character", {"Body", "LeftArm", "RightArm"});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.isBool)
      a.setBool(step.name, step.value);
    else
      a.setTrigger(step.name);
    run(30);  // past any pick-up or drop clip
    EXPECT_EQ(a.stateName(), step.state);
  }
}

// A looping clip's position is the state time modulo the clip's length to the bit, at any speed and
// frame time, after hours of it as well as after a state starts again.
TEST_F(Animators, LoopingClipTimeIsTheStateTimeModuloTheLengthExactly) {
  struct Case {
    const char* controller;
    bool working;  // a machine loops while it works, the others loop idle
    float speed;
    double frame;
    int frames;
  };
  const Case cases[] = {
      {"Machine", true, 1.0f, 1.0 / 60, 2000},    {"Machine", true, 0.7f, 0.013, 2000},
      {"Character", false, 3.3f, 1.0 / 30, 2000}, {"Character", false, 1000.1f, 1.0 / 60, 5000},
      {"Tree", false, 1e-4f, 1.0 / 60, 500},      {"Machine", true, 1.0f, 0.5, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " at speed " + std::to_string(c.speed));
    World local;
    GameObject& object = local.createObject("Thing");
    auto* a = object.addComponent<Animator>();
    a->setController(c.controller);
    a->speed = c.speed;
    if (c.working) a->setBool("GeneratingItem", true);
    for (int i = 0; i < c.frames; ++i) {
      if (i == c.frames / 2) a->play(a->state());  // the same state from its start
      local.step(c.frame);
      const AnimatorController::State& s =
          a->activeController()->states()[static_cast<std::size_t>(a->state())];
      ASSERT_TRUE(s.loop);
      const double expected = std::fmod(a->stateTime(), s.length);
      const double clip = a->clipTime();
      ASSERT_EQ(std::memcmp(&clip, &expected, sizeof clip), 0)
          << clip << " vs " << expected << " at frame " << i;
      ASSERT_EQ(a->clipTime(), clip) << "asked again";
    }
  }
}

TEST_F(Animators, SpeedMultiplierScalesTheClip) {
  struct Case {
    float multiplier;
    double seconds;
  };
  for (const Case& c : {Case{1.0f, 4.582}, Case{2.0f, 2.291}, Case{0.5f, 9.164}}) {
    SCOPED_TRACE(c.multiplier);
    World local;
    GameObject& object = local.createObject("Tree");
    local.createObject("Model", &object.transform());
    auto* tree = object.addComponent<Animator>();
    tree->setController("Tree");
    tree->setFloat("speedMultiplayer", c.multiplier);
    tree->setTrigger("grow");
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames - 2; ++i) local.step(kFrame);
    EXPECT_EQ(tree->stateName(), "Grow");
    for (int i = 0; i < 4; ++i) local.step(kFrame);
    EXPECT_EQ(tree->stateName(), "Grown") << "growth ends after 4.582 s / multiplier";
    EXPECT_NEAR(object.transform().find("Model")->localScale().x, 1.0f, 1e-5f);
  }
}

TEST_F(Animators, TreeGrowsInStagesShakesAndFalls) {
  Animator& tree = animated("Tree", {"Model"});
  Transform& model = part(tree, "Model");
  tree.setTrigger("grow");
  std::vector<float> scales;
  // Entry i is taken after i + 1 frames, and 275 frames are 4.583 s, just past the 4.582 s of
  // growth. A third is about 1.53 s, so entry 80 (1.35 s) and entry 170 (2.85 s) fall late in the
  // first and second thirds.
  for (int i = 0; i < 275; ++i) {
    run(1);
    scales.push_back(model.localScale().x);
  }
  EXPECT_NEAR(scales.front(), 0.05f, 0.01f) << "a sapling";
  EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end())) << "never shrinks while growing";
  // Plateaus: late in each third the scale holds at the stage's size.
  EXPECT_NEAR(scales[80], 0.4f, 1e-4f);
  EXPECT_NEAR(scales[170], 0.7f, 1e-4f);
  EXPECT_NEAR(scales.back(), 1.0f, 1e-4f);

  run(10);
  tree.setBool("Shake_bool", true);
  run(10);
  EXPECT_EQ(tree.stateName(), "Shake");
  EXPECT_NE(model.localRotation(), identityRotation());
  tree.setBool("Shake_bool", false);
  tree.setTrigger("fall");
  run(80);
  EXPECT_EQ(tree.stateName(), "Fallen");
  EXPECT_NEAR(glm::degrees(glm::angle(model.localRotation())), 90.0f, 0.01f);
  EXPECT_NEAR((model.localRotation() * Vec3(0, 1, 0)).z, 1.0f, 1e-4f) << "lying along the ground";
}

// Cutting acts when it switches on, not while it stays on: after 61 frames the wool is at 0.35,
// and two more seconds with the bool held change nothing. Growth is still under way after 1 s and
// has ended by 5 s, or 300 frames.
TEST_F(Animators, SheepWoolGrowsWhenGrowthSwitchesOnAndIsCut) {
  Animator& sheep = animated("Sheep", {"Wool", "Body"});
  Transform& wool = part(sheep, "Wool");
  sheep.setBool("Cutting", true);
  run(61);
  EXPECT_EQ(sheep.stateName(), "Shorn");
  EXPECT_NEAR(wool.localScale().x, 0.35f, 1e-5f);
  run(120);
  EXPECT_EQ(sheep.stateName(), "Shorn") << "holding the bool on does not cut again";
  sheep.setBool("Cutting", false);
  sheep.setBool("Growth", true);
  run(60);
  EXPECT_EQ(sheep.stateName(), "Grow");
  EXPECT_GT(wool.localScale().x, 0.35f);
  EXPECT_LT(wool.localScale().x, 1.0f);
  run(240);
  EXPECT_EQ(sheep.stateName(), "Full");
  EXPECT_NEAR(wool.localScale().x, 1.0f, 0.03f);
}

// The controllers' updates rest while nothing they read changes; a state the game plays by hand is
// still one the next update looks at, and leaves when the parameters choose another.
TEST_F(Animators, AStatePlayedByHandIsLeftForTheOneTheParametersChoose) {
  struct Case {
    const char* controller;
    const char* played;
    const char* chosen;
  };
  for (const Case& c : {Case{"Character", "Walk", "Idle"}, Case{"Machine", "Working", "Idle"},
                        Case{"Tree", "Shake", "Grown"}}) {
    SCOPED_TRACE(c.controller);
    Animator& a = animated(c.controller);
    run(5);
    ASSERT_EQ(a.stateName(), c.chosen);
    a.play(c.played);
    EXPECT_EQ(a.stateName(), c.played);
    run(1);
    EXPECT_EQ(a.stateName(), c.chosen);
  }
}

TEST_F(Animators, MachineWobblesOnlyWhileWorkingAndRestsExactly) {
  Animator& machine = animated("Machine", {"Body"});
  Transform& body = part(machine, "Body");
  // Set after the controller but before the first frame, so these values become the rest the poses
  // build on. Written later, they would be overruled by the next pose.
  body.setLocalPosition(Vec3(0, 0.5f, 0));
  body.setLocalScale(Vec3(2));
  machine.setBool("GeneratingItem", true);
  run(7);
  EXPECT_EQ(machine.stateName(), "Working");
  EXPECT_NE(body.localScale(), Vec3(2));
  EXPECT_EQ(body.localPosition(), Vec3(0, 0.5f, 0)) << "poses are relative to the part's rest";
  machine.setBool("GeneratingItem", false);
  run(1);
  EXPECT_EQ(body.localScale(), Vec3(2));
  EXPECT_EQ(body.localRotation(), identityRotation());
}

TEST_F(Animators, ChangingTheControllerPutsOldPartsBackAtRest) {
  Animator& a = animated("Machine", {"Body"});
  a.setBool("GeneratingItem", true);
  run(7);
  ASSERT_NE(part(a, "Body").localScale(), Vec3(1));
  a.setController("Box");
  run(1);
  EXPECT_EQ(part(a, "Body").localScale(), Vec3(1));
  EXPECT_EQ(a.stateName(), "Open");
}

// A pose that stays the same is not written again, yet a part moved by someone else between two
// evaluations still gets the pose back at the next one, as it would if every pose were written.
TEST_F(Animators, AnUnchangedPoseStillWinsOverAnOutsideWrite) {
  Animator& machine = animated("Machine", {"Body"});
  Transform& body = part(machine, "Body");
  run(3);
  ASSERT_EQ(machine.stateName(), "Idle");
  ASSERT_EQ(body.localScale(), Vec3(1));
  // The second scale differs from the pose in y alone, so a comparison of x only would miss it.
  for (const Vec3 moved : {Vec3(3), Vec3(1, 2, 1)}) {
    body.setLocalScale(moved);
    body.setLocalPosition(Vec3(0, 4, 0));
    run(1);
    EXPECT_EQ(body.localScale(), Vec3(1));
    EXPECT_EQ(body.localPosition(), Vec3(0));
  }
}

// While a part swings, the parts of its pose that stay the same are not written again; an outside
// write to one of them between two evaluations is still undone at the next, so a walker someone
// meddles with ends each frame exactly as its twin nobody touches.
TEST_F(Animators, APartMovedWhileItsPoseChangesGetsTheWholePoseBack) {
  const auto walker = [&](const char* name) -> Animator& {
    Animator& a = animated("Character", {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Head"}, name);
    a.setInteger("anim_val", 1);
    return a;
  };
  Animator& meddled = walker("Meddled");
  Animator& twin = walker("Twin");
  run(2);
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    Transform& leg = part(meddled, "LeftLeg");  // its rotation swings, its place and size stay
    if (frame % 3 == 0) leg.setLocalPosition(Vec3(0, 0.3f, 0));
    if (frame % 4 == 0) leg.setLocalScale(Vec3(2));
    if (frame % 5 == 0) part(meddled, "Body").setLocalRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
    run(1);
    for (const char* name : {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Head"}) {
      SCOPED_TRACE(name);
      const Transform& mine = part(meddled, name);
      const Transform& theirs = part(twin, name);
      ASSERT_EQ(mine.localPosition(), theirs.localPosition());
      ASSERT_EQ(mine.localRotation(), theirs.localRotation());
      ASSERT_EQ(mine.localScale(), theirs.localScale());
    }
  }
  EXPECT_EQ(meddled.stateName(), "Walk");
}

// After every evaluation each part holds its rest pose times the animator's pose for it, whatever
// was written before: through states switched mid-cycle, clips cut short, a restart, another
// controller and back, and outside writes between frames. The parts rest off the origin, turned and
// scaled, so that a value worked out from a stale pose or rest would show.
TEST_F(Animators, EveryPartHoldsItsRestTimesItsPoseAfterEachEvaluation) {
  const char* const names[] = {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Head"};
  Animator& a = animated("Character", {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Head"});
  struct Rest {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Rest> rests;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    Transform& t = part(a, names[i]);
    const float k = static_cast<float>(i + 1);
    t.setLocalPose(Vec3(0.1f * k, 0.5f + 0.05f * k, -0.2f),
                   glm::angleAxis(0.3f * k, glm::normalize(Vec3(1, k, 2))),
                   Vec3(1.0f + 0.1f * k, 0.9f, 1.2f));
  }
  // What the parts hold when the animator takes them on (putting a part back at rest normalises its
  // rotation once more, which may move its last bit).
  const auto takeRests = [&] {
    rests.clear();
    for (const char* name : names) {
      const Transform& t = part(a, name);
      rests.push_back({t.localPosition(), t.localRotation(), t.localScale()});
    }
  };
  takeRests();
  const auto expectPosed = [&] {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      SCOPED_TRACE(names[i]);
      const PartPose* pose = a.pose(names[i]);
      ASSERT_NE(pose, nullptr);
      const Transform& t = part(a, names[i]);
      ASSERT_EQ(t.localPosition(), rests[i].position + pose->offset);
      ASSERT_EQ(t.localRotation(), glm::normalize(rests[i].rotation * pose->rotation));
      ASSERT_EQ(t.localScale(), rests[i].scale * pose->scale);
    }
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int frames;
  };
  const Step steps[] = {
      {"idle: the body and arms bob, the head turns", [] {}, 50},
      {"walking", [&] { a.setInteger("anim_val", 1); }, 20},
      {"idle again mid-stride", [&] { a.setInteger("anim_val", 0); }, 7},
      {"walking with a load", [&] { a.setInteger("anim_val", 3); }, 9},
      {"working", [&] { a.setInteger("anim_val", 4); }, 20},
      {"a pick-up cut short by a drop", [&] { a.setTrigger("pickup"); }, 10},
      {"... the drop", [&] { a.setTrigger("DropWood"); }, 30},
      {"walking, then started over mid-stride",
       [&] {
         a.setInteger("anim_val", 1);
         run(11);
         a.restart();
         takeRests();
       },
       10},
      {"a leg's size and a head's place changed from outside",
       [&] {
         a.setInteger("anim_val", 1);
         run(13);
         part(a, "LeftLeg").setLocalScale(Vec3(2));
         part(a, "Head").setLocalPosition(Vec3(0, 3, 0));
       },
       3},
      {"an arm moved away and back between two frames",
       [&] {
         Transform& arm = part(a, "RightArm");
         const Vec3 at = arm.localPosition();
         arm.setLocalPosition(Vec3(5));
         arm.setLocalPosition(at);
       },
       3},
      {"another controller and back",
       [&] {
         a.setController("Machine");
         run(5);
         a.setController("Character");
         takeRests();
         a.setInteger("anim_val", 3);
       },
       12},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (int frame = 0; frame < step.frames; ++frame) {
      SCOPED_TRACE(frame);
      run(1);
      expectPosed();
    }
  }
  EXPECT_EQ(a.stateName(), "CarryWalk");
}

// A handle keeps the slot it found for one layout of one animator. Each step below moves the
// parameter to another slot (the clip speed is the fifth parameter of a character and the seventh of
// a tree), so a slot kept past its layout would write another parameter.
TEST_F(Animators, AHandleFindsItsParameterAgainWheneverTheLayoutChanges) {
  const AnimatorParameter multiplier("speedMultiplayer");
  Animator& a = animated("Tree", {"Model"});
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* neighbour;  // a bool that a stale slot would hit
  };
  const Step steps[] = {
      {"first use", [] {}, "Growth"},
      {"another controller", [&] { a.setController("Character"); }, "HitAnim"},
      {"switched back", [&] { a.setController("Tree"); }, "Growth"},
      {"started over", [&] { a.restart(); }, "Growth"},
  };
  float value = 1.5f;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    a.setFloat(multiplier, value);
    EXPECT_EQ(a.getFloat("speedMultiplayer"), value);
    EXPECT_FALSE(a.getBool(step.neighbour));
    run(1);
    value += 1.0f;
  }
  EXPECT_EQ(a.stateName(), "Grown") << "nothing but the clip speed was set";
}

TEST_F(Animators, AHandleForAParameterTheControllerLacksWarnsOnceUntilAControllerHasIt) {
  LogCapture log;
  const AnimatorParameter animVal("anim_val");
  Animator& a = animated("Tree", {}, "Oak");
  a.setInteger(animVal, 1);
  a.setInteger(animVal, 1);
  EXPECT_FALSE(a.hasParameter("anim_val", AnimatorParameterType::Int));
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("Animator on 'Oak': controller 'Tree' has no int parameter 'anim_val'"));

  a.setController("Character");
  a.setInteger(animVal, 3);
  EXPECT_EQ(a.getInteger("anim_val"), 3) << "found under the new controller";
  a.setBool(animVal, true);  // the same name as another kind of parameter is another parameter
  EXPECT_TRUE(log.contains("controller 'Character' has no bool parameter 'anim_val'"));
  EXPECT_EQ(a.getInteger("anim_val"), 3);
  run(1);
  EXPECT_EQ(a.stateName(), "CarryWalk");
}

// A handle kept by one user serves whichever animator it is given, also one with no controller yet
// (which only stores values) and a copy of another.
TEST_F(Animators, OneHandleServesSeveralAnimators) {
  const AnimatorParameter animVal("anim_val");
  Animator& walker = animated("Character", {"Body"}, "Walker");
  Animator& plain = animated("", {"Body"}, "Plain");
  walker.setInteger(animVal, 1);
  plain.setInteger(animVal, 2);
  Animator& clone = *world.instantiate(walker.gameObject()).getComponent<Animator>();
  clone.setInteger(animVal, 3);
  walker.setInteger(animVal, 1);
  EXPECT_EQ(walker.getInteger("anim_val"), 1);
  EXPECT_EQ(plain.getInteger("anim_val"), 2);
  EXPECT_EQ(clone.getInteger("anim_val"), 3);
  plain.setController("Character");
  run(1);
  EXPECT_EQ(plain.stateName(), "CarryIdle") << "the stored value is taken on with the controller";
  plain.setInteger(animVal, 0);
  run(1);
  EXPECT_EQ(walker.stateName(), "Walk");
  EXPECT_EQ(plain.stateName(), "Idle");
  EXPECT_EQ(clone.stateName(), "CarryWalk");
}

// A controller of the game that replaces one of the same name in the registry, with a parameter
// renamed and the others in another order.
class Windmill : public AnimatorController {
 public:
  explicit Windmill(bool renamed) : AnimatorController("Windmill") {
    if (renamed) {
      declare("brake", AnimatorParameterType::Bool);
      declare("turnRate", AnimatorParameterType::Float);
    } else {
      declare("spin", AnimatorParameterType::Float);
      declare("brake", AnimatorParameterType::Bool);
    }
    addState("Turning", 1.0, true);
  }
  void update(Animator&) const override {}
  void writePose(const Animator&, std::vector<PartPose>&) const override {}
};

TEST_F(Animators, AHandleFollowsAControllerReplacedInTheRegistry) {
  LogCapture log;
  AnimatorControllerRegistry::instance().add(std::make_unique<Windmill>(false));
  const AnimatorParameter spin("spin"), brake("brake");
  Animator& mill = animated("Windmill", {}, "Mill");
  mill.setFloat(spin, 2.0f);
  mill.setBool(brake, false);
  ASSERT_EQ(mill.getFloat("spin"), 2.0f);

  AnimatorControllerRegistry::instance().add(std::make_unique<Windmill>(true));
  mill.setFloat(spin, 3.0f);  // its old slot holds "brake" now
  EXPECT_FALSE(mill.getBool("brake"));
  mill.setBool(brake, true);  // its old slot holds "turnRate" now
  EXPECT_TRUE(mill.getBool("brake"));
  EXPECT_EQ(mill.getFloat("turnRate"), 0.0f);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// The damped setFloat moves the value once per call, so no world frames are run. The damping time
// of 0.15 s is nine calls, which is values[8]. Rising order together with a last value of at most
// 1 shows that no call overshoots.
TEST_F(Animators, DampedFloatApproachesItsTargetWithoutOvershoot) {
  Animator& a = animated("Character");
  std::vector<float> values;
  for (int i = 0; i < 60; ++i) {
    a.setFloat("Speed", 1.0f, 0.15f, static_cast<float>(kFrame));
    values.push_back(a.getFloat("Speed"));
  }
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_GT(values[8], 0.3f) << "well on its way after the damping time";
  EXPECT_LT(values[8], 0.9f);
  EXPECT_NEAR(values.back(), 1.0f, 1e-3f);
  EXPECT_LE(values.back(), 1.0f);
  a.setFloat("Speed", 0.25f);
  EXPECT_EQ(a.getFloat("Speed"), 0.25f) << "a plain set jumps";
}

// Reads the animator's trigger in its per-frame and late per-frame calls.
class TriggerWatcher : public Behaviour {
 public:
  // Must be set before the first frame, as both calls below dereference it.
  Animator* animator = nullptr;
  std::vector<bool> inUpdate, inLateUpdate;

 protected:
  void update() override { inUpdate.push_back(animator->isTriggerSet("close_box")); }
  void lateUpdate() override { inLateUpdate.push_back(animator->isTriggerSet("close_box")); }
};

// The trigger is still set in update and gone in lateUpdate, so the evaluation lies between them.
// ElementsAre also demands exactly one call of each in the frame.
TEST_F(Animators, EvaluationRunsAfterUpdatesAndBeforeLateUpdates) {
  Animator& box = animated("Box");
  auto* watcher = box.gameObject().addComponent<TriggerWatcher>();
  watcher->animator = &box;
  box.setTrigger("close_box");
  run(1);
  EXPECT_THAT(watcher->inUpdate, ::testing::ElementsAre(true));
  EXPECT_THAT(watcher->inLateUpdate, ::testing::ElementsAre(false));
}

TEST_F(Animators, InactiveAnimatorsStandStillAndClonesStartAfresh) {
  Animator& a = animated("Machine");
  a.setBool("GeneratingItem", true);
  run(10);
  const double before = a.stateTime();
  a.gameObject().setActive(false);
  EXPECT_EQ(AnimatorSystem::of(world).animatorCount(), 0u);
  run(10);
  EXPECT_EQ(a.stateTime(), before);
  a.gameObject().setActive(true);
  GameObject& copy = world.instantiate(a.gameObject());
  auto* c = copy.getComponent<Animator>();
  EXPECT_EQ(c->controller(), "Machine");
  EXPECT_FALSE(c->getBool("GeneratingItem")) << "parameters are not copied";
  EXPECT_EQ(c->stateName(), "Idle");
  EXPECT_EQ(AnimatorSystem::of(world).animatorCount(), 2u);
}

// The event lies exactly at the end of the clip, where the state also ends, and must still fire:
// 29 frames are 0.483 s, the 30th reaches 0.5 s. The 60 frames after that show it does not repeat.
TEST_F(Animators, EventCallsTheObjectsBehavioursAtItsClipTime) {
  Animator& box = animated("Box", {"Lid"}, "Crate");
  auto* probe = box.gameObject().addComponent<Probe>();
  box.events.push_back({"Close", 0.5f, "Ping"});
  box.setTrigger("close_box");
  run(29);
  EXPECT_EQ(probe->calls, 0);
  run(1);
  EXPECT_EQ(probe->calls, 1) << "at the end of the 0.5 s clip";
  run(60);
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(Animators, AnEventPassesItsArgumentToTheMethod) {
  Animator& box = animated("Box", {"Lid"}, "Crate");
  auto* probe = box.gameObject().addComponent<Probe>();
  box.events.push_back({"Close", 0.2f, "Add", 5});
  // Were the argument carried over from the event before, the sum would be 10.
  box.events.push_back({"Close", 0.3f, "Add"});
  box.setTrigger("close_box");
  run(30);
  EXPECT_EQ(probe->value, 5) << "5 from the first event; the second, with no argument, adds the default 0";
}

// A cycle is 0.4 s, or 24 frames, and a frame that lands on a boundary belongs to the new cycle.
// Frame 120 is such a landing, so rounding in the summed time must not push the sixth call to
// frame 121.
TEST_F(Animators, LoopingEventFiresEveryCycleFromTheStart) {
  Animator& machine = animated("Machine");
  auto* probe = machine.gameObject().addComponent<Probe>();
  machine.events.push_back({"Working", 0.0f, "Ping"});
  machine.setBool("GeneratingItem", true);
  run(1);
  EXPECT_EQ(probe->calls, 1) << "time 0 fires on entering the state";
  run(118);  // 1.98 s of clip: cycles began at 0, 0.4, ..., 1.6
  EXPECT_EQ(probe->calls, 5);
  run(1);  // 2.0 s: the sixth cycle begins
  EXPECT_EQ(probe->calls, 6);
  machine.speed = 2;
  run(60);  // 1 s at double speed is 2 s of clip: five more cycles
  EXPECT_EQ(probe->calls, 11);
}

TEST_F(Animators, EventFaultsAreReportedOnce) {
  LogCapture log;
  Animator& box = animated("", {}, "Crate");
  box.events.push_back({"Shut", 0.1f, "Ping"});
  box.events.push_back({"Close", 0.1f, "Vanish"});
  box.setController("Box");
  run(1);
  EXPECT_TRUE(
      log.contains("Animator on 'Crate': animation event 'Ping' names state 'Shut', which controller "
                   "'Box' does not have"));
  box.setTrigger("close_box");
  run(20);
  box.play("Open");
  box.setTrigger("close_box");
  run(20);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(
      log.contains("animation event 'Vanish' of state 'Close': no behaviour on the object has that method"));
}

}  // namespace
}  // namespace engine
