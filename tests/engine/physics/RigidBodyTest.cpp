// Light rigid bodies: free flight, landing on the floor or on solid tops, heaps that come to rest.
#include <random>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/CaseName.h"

namespace engine {
namespace {

// The tests drop logs into a bare world, step it for a stretch of game time and then read back
// heights, positions and the resting state. log() builds a box collider with a body on the same
// object, run() steps the world and bottom() gives the lowest point to hold against the floor at y
// = 0. Several tests change something between two runs, when the body is already at rest, so they
// also check that a resting body notices the change.
class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { PhysicsSystem::of(world); }
  // A log lying along x: 1 long, 0.3 thick.
  RigidBody& log(Vec3 position) {
    GameObject& object = world.createObject("Log");
    object.transform().setPosition(position);
    object.addComponent<BoxCollider>()->size = Vec3(1.0f, 0.3f, 0.3f);
    // Half the thickness is 0.15, so a log lying on the floor has its centre at y = 0.15, the
    // height several tests look for.
    return *object.addComponent<RigidBody>();
  }
  void run(double seconds) {
    // The 1e-9 keeps rounding in the summed t from adding one step too many. A stretch that is not
    // a whole number of fixed steps is rounded up.
    for (double t = 0; t < seconds - 1e-9; t += Time::kFixedStep) world.step(Time::kFixedStep);
  }
  static float bottom(const RigidBody& body) {
    Bounds b;
    // When extent() returns false there are no bounds to read, and the transform's own height
    // stands in.
    return body.extent(b) ? b.min.y : body.transform().position().y;
  }

  World world;
};

TEST_F(Bodies, AFallingItemLandsOnTheFloorAndComesToRest) {
  RigidBody& body = log(Vec3(0.0f, 5.0f, 0.0f));
  run(0.5);
  // Half of g times t squared at t = 0.5 is 1.226, so the log should be near y = 3.774. Stepping
  // only approximates this formula, which the tolerance of 0.1 allows for.
  const float fallen = 0.5f * 9.81f * 0.25f;
  EXPECT_NEAR(body.transform().position().y, 5.0f - fallen, 0.1f) << "free fall under gravity";
  EXPECT_FALSE(body.isGrounded());

  // The underside starts at 4.85 and needs about 0.99 s to reach the floor, so the two runs
  // together leave about a second for settling.
  run(1.5);
  EXPECT_NEAR(bottom(body), 0.0f, 1e-4f);
  EXPECT_TRUE(body.isResting());
  EXPECT_EQ(body.velocity, Vec3(0.0f));
  const Vec3 rested = body.transform().position();
  run(1.0);
  EXPECT_EQ(body.transform().position(), rested) << "rest is stable";
}

struct ColliderChange {
  const char* what;
  // A plain function pointer, so the lambdas given for it cannot capture; all they work on comes
  // in as arguments.
  void (*apply)(World& world, GameObject& log, GameObject& foot);
};

class BodyColliders : public Bodies, public ::testing::WithParamInterface<ColliderChange> {};

// A log at rest with a foot below it (a child with its own collider, switched off at first): the
// body stands on whichever of its colliders are switched on now, and lands again after each change.
TEST_P(BodyColliders, ABodyRestsOnTheCollidersItHasNow) {
  RigidBody& body = log(Vec3(0.0f, 1.0f, 0.0f));
  GameObject& foot = world.createObject("Foot", &body.transform());
  foot.transform().setLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
  auto* footBox = foot.addComponent<BoxCollider>();
  footBox->size = Vec3(0.3f);
  footBox->setEnabled(false);
  run(2.0);
  ASSERT_TRUE(body.isResting());
  ASSERT_NEAR(body.transform().position().y, 0.15f, 1e-4f);

  // The log rests at 0.15, which puts the centre of the foot at -0.35 and its underside at -0.5.
  // Once the foot counts, the body has to come up out of the floor, not just stay where it is.
  GetParam().apply(world, body.gameObject(), foot);
  run(2.0);
  EXPECT_TRUE(body.isResting()) << GetParam().what;
  EXPECT_NEAR(bottom(body), 0.0f, 1e-4f) << GetParam().what;
  // On the 0.3 foot the log's centre is at 0.5 + 0.15 = 0.65, on the 0.2 one at 0.6. On its own
  // box it would be at 0.15, so 0.2 tells the two apart.
  EXPECT_GT(body.transform().position().y, 0.2f) << GetParam().what << ": stands on its foot";
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyColliders,
    ::testing::Values(ColliderChange{"foot switched on",
                                     [](World&, GameObject&, GameObject& foot) {
                                       foot.getComponent<BoxCollider>()->setEnabled(true);
                                     }},
                      ColliderChange{"a new collider added to the foot",
                                     [](World&, GameObject&, GameObject& foot) {
                                       // The foot then has two boxes, the first still switched
                                       // off, so the body must look at each collider and not just
                                       // at the first one of an object.
                                       foot.addComponent<BoxCollider>()->size = Vec3(0.2f);
                                     }},
                      ColliderChange{"a copy of a switched-on foot put under the log",
                                     [](World& world, GameObject& log, GameObject& foot) {
                                       GameObject& model = world.createObject("Model");
                                       // The model has a solid box of its own and stays in the
                                       // world, so it is kept far from the log, where it cannot
                                       // hold it up.
                                       model.transform().setPosition(Vec3(30.0f, 0.0f, 0.0f));
                                       model.addComponent<BoxCollider>()->size = Vec3(0.3f);
                                       GameObject& copy = world.instantiate(model, &log.transform());
                                       copy.transform().setLocalPosition(foot.transform().localPosition());
                                     }},
                      ColliderChange{"the foot taken off and put back on",
                                     [](World&, GameObject& log, GameObject& foot) {
                                       foot.getComponent<BoxCollider>()->setEnabled(true);
                                       // No step runs between taking the foot off and putting it
                                       // back, so the physics meets only the end result, a foot
                                       // that is under the log again.
                                       foot.transform().setParent(nullptr);
                                       foot.transform().setParent(&log.transform(), false);
                                     }}),
    testsupport::CaseNameFromWhat());

// Switched off again, the foot no longer holds the log up: it falls back onto its own box.
TEST_F(Bodies, ABodyFallsWhenTheColliderItStoodOnIsSwitchedOff) {
  RigidBody& body = log(Vec3(0.0f, 1.0f, 0.0f));
  GameObject& foot = world.createObject("Foot", &body.transform());
  foot.transform().setLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
  foot.addComponent<BoxCollider>()->size = Vec3(0.3f);
  run(2.0);
  ASSERT_GT(body.transform().position().y, 0.6f);
  for (const bool objectOff : {false, true}) {
    SCOPED_TRACE(objectOff ? "the foot's object switched off" : "the foot's collider switched off");
    if (objectOff)
      foot.setActive(false);
    else
      foot.getComponent<BoxCollider>()->setEnabled(false);
    run(2.0);
    EXPECT_NEAR(body.transform().position().y, 0.15f, 1e-4f);
    // Both switches are set whichever one was used, so the second pass starts from the same state
    // as the first: log up at 0.65, foot on.
    foot.setActive(true);
    foot.getComponent<BoxCollider>()->setEnabled(true);
    run(2.0);
    EXPECT_NEAR(bottom(body), 0.0f, 1e-4f);
    EXPECT_GT(body.transform().position().y, 0.6f);
  }
}

TEST_F(Bodies, ThrownItemsFollowTheirVelocityUnderGravityUntilMadeKinematic) {
  RigidBody& body = log(Vec3(0.0f, 2.0f, 0.0f));
  body.isKinematic = true;
  run(0.5);
  EXPECT_EQ(body.transform().position(), Vec3(0.0f, 2.0f, 0.0f)) << "a kinematic body stays put";

  body.isKinematic = false;
  body.velocity = Vec3(0.0f, 5.0f, 2.0f);
  // The expected height is 2 + 1.8 - 0.636 = 3.164. Nothing acts along z, so its tolerance is
  // tight and needs 0.36 s to be a whole number of fixed steps, as run() rounds up.
  run(0.36);
  const float t = 0.36f;
  EXPECT_NEAR(body.transform().position().y, 2.0f + 5.0f * t - 0.5f * 9.81f * t * t, 0.06f);
  EXPECT_NEAR(body.transform().position().z, 2.0f * t, 1e-3f);

  body.isKinematic = true;
  const Vec3 caught = body.transform().position();
  run(0.5);
  EXPECT_EQ(body.transform().position(), caught);
}

TEST_F(Bodies, ASlidingItemSlowsToAStopOnTheFloor) {
  RigidBody& body = log(Vec3(0.0f, 0.15f, 0.0f));
  body.velocity = Vec3(3.0f, 0.0f, 0.0f);
  run(2.0);
  EXPECT_TRUE(body.isResting());
  // Without friction the log would be at x = 6 by now. Under a steady slowing, the two limits
  // allow for one between 4.5 and 22.5 units per second squared.
  EXPECT_GT(body.transform().position().x, 0.2f);
  EXPECT_LT(body.transform().position().x, 1.0f);
}

TEST_F(Bodies, ItemsLandOnSolidTopsAndFallAgainWhenTheSupportGoes) {
  GameObject& table = world.createObject("Table");
  table.transform().setPosition(Vec3(0.0f, 0.5f, 0.0f));
  auto* top = table.addComponent<BoxCollider>();  // top at 1
  RigidBody& body = log(Vec3(0.2f, 3.0f, 0.0f));
  run(1.5);
  EXPECT_NEAR(bottom(body), 1.0f, 1e-4f);
  EXPECT_TRUE(body.isResting());

  top->setEnabled(false);
  run(1.0);
  EXPECT_NEAR(bottom(body), 0.0f, 1e-4f);
  EXPECT_TRUE(body.isResting());
}

TEST_F(Bodies, AHeapOfLogsDropsAndComesToRestPiledUp) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(-0.4f, 0.4f);
  std::vector<RigidBody*> logs;
  // Start heights run from 1 to 6.5 in steps of 0.5, more than the 0.3 thickness, so no two logs
  // overlap at the start.
  for (int i = 0; i < 12; ++i) logs.push_back(&log(Vec3(spread(random), 1.0f + 0.5f * i, spread(random))));
  run(4.0);

  float highest = 0.0f;
  for (RigidBody* body : logs) {
    ASSERT_TRUE(body->isResting());
    Bounds mine;
    ASSERT_TRUE(body->extent(mine));
    ASSERT_GE(mine.min.y, -1e-4f);
    highest = std::max(highest, mine.max.y);
    // Each log rests on the floor or on the top of a log under it.
    bool held = std::abs(mine.min.y) < 1e-4f;
    for (RigidBody* other : logs) {
      Bounds below;
      if (other == body || !other->extent(below)) continue;
      if (std::abs(below.max.y - mine.min.y) < 1e-4f && below.overlapsFootprint(mine)) held = true;
    }
    EXPECT_TRUE(held) << "a log at height " << mine.min.y << " floats";
  }
  // A log on the floor has its top at 0.3 and one lying on it at 0.6, so the heap must go beyond
  // two layers.
  EXPECT_GT(highest, 0.6f) << "logs pile up on each other";

  std::vector<Vec3> rested;
  for (RigidBody* body : logs) rested.push_back(body->transform().position());
  run(1.0);
  for (std::size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->transform().position(), rested[i]);
}

}  // namespace
}  // namespace engine
