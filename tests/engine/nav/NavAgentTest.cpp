// Agents: arrival, remaining distance, speed, turning, stop and resume, warp, switching on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/engine/nav/NavScene.h"

namespace engine::testing {
namespace {

// Walks agents over small baked floors and checks where they go, how fast, and what their path
// state says. The fixture owns a world and a scene helper that builds floors, crates and agents in
// it; SetUp() lays a 20 by 20 floor around the origin. A typical test sets a destination, then
// lets scene.run() step frames up to a time limit, until a condition holds, calling a check in
// each frame. An agent has arrived once hasPath() turns false, so that is the usual end condition.
class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.floor(Vec3(0), Vec2(20, 20)); }
  bool arrived(const NavAgent& agent) const { return !agent.hasPath(); }

  World world;
  // Declared after world because it is built from it: members are constructed in order and
  // destroyed in reverse.
  NavScene scene{world};
};

TEST_F(NavAgentTest, ArrivesAroundAnObstacleWithTheRemainingDistanceShrinkingAllTheWay) {
  // Covers x from -3 to 3 and z from -0.5 to 0.5, leaving room to walk round either end.
  scene.crate(Vec3(0), Vec3(6, 1, 1));  // a wall across the straight way
  NavAgent& agent = scene.agent(Vec3(0, 0, -5));
  const Vec3 target(0.5f, 0, 5);
  ASSERT_TRUE(agent.setDestination(target));
  const float planned = agent.remainingDistance();
  // The straight way is about 10.01 long, so a path of more than 11.01 must lead around the wall.
  EXPECT_GT(planned, flatDistance(Vec3(0, 0, -5), target) + 1.0f) << "valid at once, and along the path";
  EXPECT_FALSE(agent.pathPending());

  float previous = planned;
  bool grew = false, insideWall = false;
  // The result is the number of frames walked. The per-frame check only collects flags, so a fault
  // is reported once after the walk and not in every frame.
  const int frames = scene.run(
      15, [&] { return !agent.hasPath(); },
      [&] {
        const Vec3 p = agent.transform().position();
        // Tests a box 0.1 larger than the crate on each side, so scraping along it counts as being
        // inside.
        insideWall |= std::abs(p.x) < 3.0f + 0.1f && std::abs(p.z) < 0.5f + 0.1f;
        grew |= agent.remainingDistance() > previous + 1e-4f;
        previous = agent.remainingDistance();
      });
  EXPECT_FALSE(insideWall);
  EXPECT_FALSE(grew);
  EXPECT_TRUE(arrived(agent)) << "still " << agent.remainingDistance() << " to go";
  EXPECT_LT(agent.remainingDistance(), 0.15f);
  EXPECT_LT(glm::length(agent.transform().position() - target), 0.2f);
  // Path length divided by speed is the least time possible; arriving sooner would mean a jump or
  // a cut corner.
  EXPECT_GE(frames * kNavFrame, planned / agent.speed) << "no faster than its speed";
  scene.run(kNavFrame);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
}

TEST_F(NavAgentTest, SpeedsUpAtItsAccelerationAndBrakesToAStandstillAtTheDestination) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  agent.setDestination(Vec3(8, 0, 0));
  float previousSpeed = 0, topSpeed = 0;
  bool tooSudden = false;
  std::vector<float> speeds;
  scene.run(
      10, [&] { return !agent.hasPath(); },
      [&] {
        const float speed = glm::length(agent.velocity());
        // In one frame the speed may grow by acceleration * kNavFrame at most; the small extra
        // allows for rounding. Slowing down is not limited here.
        tooSudden |= speed > previousSpeed + agent.acceleration * kNavFrame + 1e-3f;
        topSpeed = std::max(topSpeed, speed);
        speeds.push_back(speed);
        previousSpeed = speed;
      });
  ASSERT_GT(speeds.size(), 10u);
  EXPECT_FALSE(tooSudden);
  // The first step starts from rest, so its speed is exactly one frame of acceleration.
  EXPECT_NEAR(speeds.front(), agent.acceleration * kNavFrame, 1e-3f);
  EXPECT_NEAR(topSpeed, agent.speed, 1e-3f);
  EXPECT_LT(speeds.back(), 0.5f) << "slowed down before the end";
  // Compares two speeds shortly before the end, to show that braking is spread over several
  // frames.
  EXPECT_LT(speeds[speeds.size() - 2], speeds[speeds.size() - 10]);
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(8, 0, 0)), 0.01f);
}

TEST_F(NavAgentTest, TurnsToFaceTheWayItWalksAtItsAngularSpeed) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));  // facing +Z
  agent.angularSpeed = 90;
  agent.setDestination(Vec3(8, 0, 0));  // walks along +X
  // 90 degrees per second for 0.5 s gives 45. The angle is measured from +Z, where the agent
  // faced, towards +X.
  scene.run(0.5);
  const Vec3 half = agent.transform().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(half.x, half.z)), 45.0f, 3.0f);
  // Another second is more than the remaining 45 degrees need, so the turn must have ended at +X
  // without overshooting.
  scene.run(1.0);
  const Vec3 facing = agent.transform().forward();
  EXPECT_NEAR(facing.x, 1.0f, 1e-3f);

  agent.updateRotation = false;
  // The way now bends towards +Z, so an agent that still turned would lose its +X facing.
  agent.setDestination(Vec3(8, 0, 8));
  scene.run(1.0);
  EXPECT_NEAR(agent.transform().forward().x, 1.0f, 1e-3f) << "left alone when told not to turn";
}

TEST_F(NavAgentTest, StoppingHaltsAtOnceAndKeepsThePathForTheRelease) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  const Vec3 target(8, 0, 3);
  agent.setDestination(target);
  scene.run(1.0);
  // Takes effect in the call itself: velocity is zero before any frame runs, with no braking
  // distance.
  agent.setStopped(true);
  EXPECT_TRUE(agent.isStopped());
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
  const Vec3 stoppedAt = agent.transform().position();
  const float remaining = agent.remainingDistance();
  scene.run(1.0);
  EXPECT_EQ(agent.transform().position(), stoppedAt);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);

  // Sent while stopped, then replaced by the old target, so the walk after release must follow the
  // latest destination.
  agent.setDestination(Vec3(8, 0, -3));
  EXPECT_TRUE(agent.isStopped()) << "a new destination does not release the agent";
  agent.setDestination(target);
  agent.setStopped(false);
  scene.run(10, [&] { return !agent.hasPath(); });
  EXPECT_LT(glm::length(agent.transform().position() - target), 0.2f);

  agent.setDestination(Vec3(-8, 0, 0));
  // Cleared before a frame runs, so the agent must still stand at the old target half a second
  // later.
  agent.resetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  scene.run(0.5);
  EXPECT_LT(glm::length(agent.transform().position() - target), 0.2f) << "reset: no more walking";
}

TEST_F(NavAgentTest, WarpJumpsAtOnceAndWalksOnToTheSameDestination) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  const Vec3 target(8, 0, 0);
  agent.setDestination(target);
  scene.run(0.5);
  ASSERT_TRUE(agent.warp(Vec3(5, 0, -5)));
  EXPECT_EQ(agent.transform().position(), Vec3(5, 0, -5));
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
  // The path is planned anew from the landing point within warp(): the straight distance over (3,
  // 0, 5) is about 5.83.
  EXPECT_NEAR(agent.remainingDistance(), glm::length(target - Vec3(5, 0, -5)), 1e-4f);
  scene.run(10, [&] { return !agent.hasPath(); });
  EXPECT_LT(glm::length(agent.transform().position() - target), 0.2f);

  ASSERT_TRUE(agent.warp(Vec3(30, 4, 2))) << "off the floor: onto its nearest point";
  // The floor ends at x = 10 and lies at height 0, so (30, 4, 2) lands on (10, 0, 2).
  EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(10, 0, 2)), 0.0f, 0.01f);
}

TEST_F(NavAgentTest, DestinationOffTheWalkableAreaBecomesTheNearestWalkablePoint) {
  scene.crate(Vec3(4, 0, 4), Vec3(2, 1, 2));
  struct Case {
    Vec3 asked;
    Vec3 reached;
    float tolerance;
  };
  // For the third case, the crate reaches from z = 3 to z = 5. The asked point at 4.6 is closest
  // to the side at 5, and the expected point lies 0.25 beyond it.
  const Case cases[] = {
      {{15, 0, 3}, {10, 0, 3}, 0.01f},       // beside the floor
      {{2, 5, -3}, {2, 0, -3}, 1e-5f},       // above it
      {{4, 0, 4.6f}, {4, 0, 5.25f}, 0.01f},  // inside the crate: just out of its margin
  };
  for (const Case& c : cases) {
    NavAgent& agent = scene.agent(Vec3(-6, 0, -6));
    ASSERT_TRUE(agent.setDestination(c.asked));
    EXPECT_NEAR(glm::length(agent.destination() - c.reached), 0.0f, c.tolerance);
    scene.run(10, [&] { return !agent.hasPath(); });
    EXPECT_LT(glm::length(agent.transform().position() - c.reached), 0.2f)
        << "asked for (" << c.asked.x << ", " << c.asked.y << ", " << c.asked.z << ")";
    // The next agent starts from the same spot, so this one is removed and a frame is run first.
    world.destroy(agent.gameObject());
    scene.run(kNavFrame);
  }
}

TEST_F(NavAgentTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
  // 22 wide on a floor of 20, so it overlaps both edges and leaves no gap to slip through.
  scene.crate(Vec3(0), Vec3(22, 1, 1));  // splits the floor in two
  NavAgent& agent = scene.agent(Vec3(3, 0, -6));
  // The call still succeeds, because a shorter way exists; destination() then tells the point
  // really aimed for, not the one asked for.
  ASSERT_TRUE(agent.setDestination(Vec3(3, 0, 6)));
  // On the near side, against the wall's margin (to within a cell).
  EXPECT_LT(agent.destination().z, -0.5f - agent.radius + 0.25f);
  EXPECT_GT(agent.destination().z, -0.5f - agent.radius - 0.25f);
  EXPECT_NEAR(agent.destination().x, 3.0f, 0.01f);
  scene.run(10, [&] { return !agent.hasPath(); });
  EXPECT_LT(glm::length(agent.transform().position() - agent.destination()), 0.2f);
}

TEST_F(NavAgentTest, SwitchedOffItNeitherMovesNorWritesItsObjectAndSwitchingOnPlacesItWhereItStands) {
  scene.crate(Vec3(4, 0, 4), Vec3(2, 1, 2));
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  agent.setDestination(Vec3(8, 0, 0));
  scene.run(0.5);
  agent.setEnabled(false);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  {
    LogCapture log;
    // Refused with a log line, as a switched-off agent has no place on the walkable area to plan
    // from.
    EXPECT_FALSE(agent.setDestination(Vec3(0, 0, 8)));
    EXPECT_TRUE(log.contains("NavAgent on 'Walker': setDestination while the agent is switched off"));
  }
  agent.transform().setPosition(Vec3(-3, 2, 7));  // as a tween would carry it
  scene.run(0.5);
  EXPECT_EQ(agent.transform().position(), Vec3(-3, 2, 7));

  agent.setEnabled(true);
  // Placing happens by the next frame. It changes only the height here, from 2 to 0, since the
  // floor lies right below.
  scene.run(kNavFrame);
  EXPECT_EQ(agent.transform().position(), Vec3(-3, 0, 7)) << "on the floor where the object stood";
  agent.setEnabled(false);
  agent.transform().setPosition(Vec3(4, 0, 4.6f));  // inside the crate
  agent.setEnabled(true);
  // No frame runs between switching on and this call, so setDestination() itself must first move
  // the agent out of the crate, to 0.25 beyond its side at z = 5.
  ASSERT_TRUE(agent.setDestination(Vec3(-6, 0, 6)));
  EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(4, 0, 5.25f)), 0.0f, 0.01f);
}

TEST_F(NavAgentTest, KeepsItsObjectAtTheHeightOfTheFloor) {
  scene.floor(Vec3(30, 1.5f, 0), Vec2(10, 10), "Stage");
  // Starts 1.5 below the stage, which spans x from 25 to 35; setDestination() lifts it onto the
  // floor before any frame runs.
  NavAgent& agent = scene.agent(Vec3(28, 0, 0));
  ASSERT_TRUE(agent.setDestination(Vec3(33, 1.5f, 3)));
  EXPECT_FLOAT_EQ(agent.transform().position().y, 1.5f);
  bool offFloor = false;
  scene.run(
      5, [&] { return !agent.hasPath(); }, [&] { offFloor |= agent.transform().position().y != 1.5f; });
  EXPECT_FALSE(offFloor);
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(33, 1.5f, 3)), 0.2f);
}

TEST_F(NavAgentTest, SendingTheSameDestinationEveryFrameWalksLikeSendingItOnce) {
  NavAgent& once = scene.agent(Vec3(-8, 0, -2), "Once");
  NavAgent& always = scene.agent(Vec3(-8, 0, 2), "Always");
  once.setDestination(Vec3(8, 0, -2));
  const int framesOnce = scene.run(10, [&] { return !once.hasPath(); });
  // Ends on distance and not on hasPath(), because the destination is sent again in each frame.
  // The results may differ by one frame for that reason.
  const int framesAlways = scene.run(10, [&] {
    always.setDestination(Vec3(8, 0, 2));
    return glm::length(always.transform().position() - Vec3(8, 0, 2)) < 1e-3f;
  });
  EXPECT_NEAR(framesAlways, framesOnce, 1);
}

TEST_F(NavAgentTest, MovedByTheGameItWalksOnFromWhereItWasPut) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  agent.setDestination(Vec3(8, 0, 0));
  scene.run(0.5);
  // Written straight to the transform, without warp(). The agent must take this as its new
  // position and not jump back to its own.
  agent.transform().setPosition(Vec3(0, 0, 7));
  scene.run(kNavFrame);
  // After one frame it may be away from that point by one step of walking at most.
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(0, 0, 7)), agent.speed * kNavFrame + 1e-3f);
  scene.run(10, [&] { return !agent.hasPath(); });
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(8, 0, 0)), 0.2f);
}

TEST_F(NavAgentTest, ObstacleSwitchedOnInTheWayIsWalkedAround) {
  GameObject& crate = scene.crate(Vec3(0), Vec3(2, 1, 6));
  // Inactive obstacles do not count, so the first path is the straight 16 units through the
  // crate's place.
  crate.setActive(false);
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  agent.setDestination(Vec3(8, 0, 0));
  EXPECT_NEAR(agent.remainingDistance(), 16.0f, 1e-4f);
  scene.run(0.5);
  // The path in use now crosses an obstacle, and nobody sets the destination again: the agent has
  // to find the new way by itself.
  crate.setActive(true);
  bool inside = false;
  scene.run(
      10, [&] { return !agent.hasPath(); },
      [&] {
        const Vec3 p = agent.transform().position();
        inside |= std::abs(p.x) < 1.0f && std::abs(p.z) < 3.0f;
      });
  EXPECT_FALSE(inside);
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(8, 0, 0)), 0.2f);
}

TEST_F(NavAgentTest, CloneCopiesTheSettingsButNotThePath) {
  NavAgent& agent = scene.agent(Vec3(-8, 0, 0));
  agent.speed = 2;
  agent.radius = 0.5f;
  agent.avoidancePriority = 20;
  agent.setDestination(Vec3(8, 0, 0));
  // Copied while the original is on its way, so a path carried over would show in the twin.
  GameObject& copy = world.instantiate(agent.gameObject());
  const NavAgent& twin = *copy.getComponent<NavAgent>();
  EXPECT_EQ(twin.speed, 2);
  EXPECT_EQ(twin.radius, 0.5f);
  EXPECT_EQ(twin.priority(), 20);
  EXPECT_FALSE(twin.hasPath());
}

TEST(NavAgentSettings, PriorityIsClampedAndBadValuesAreReportedAndReplaced) {
  World world;
  NavScene scene(world);
  scene.floor(Vec3(0), Vec2(10, 10));
  NavAgent& agent = scene.agent(Vec3(0));
  // Pairs of a given value and the one kept: the range is 0 to 99, so -5 becomes 0 and 100 becomes
  // 99.
  for (auto [given, used] : {std::pair{-5, 0}, {0, 0}, {42, 42}, {99, 99}, {100, 99}, {123456, 99}}) {
    agent.setAvoidancePriority(given);
    EXPECT_EQ(agent.priority(), used) << "given " << given;
  }

  GameObject& object = world.createObject("Clumsy");
  // Kept inactive while the bad values go in, since they are checked on activation. The log
  // capture has to exist before that too.
  object.setActive(false);
  NavAgent& clumsy = *object.addComponent<NavAgent>();
  clumsy.speed = -2;
  clumsy.radius = std::nanf("");
  LogCapture log;
  object.setActive(true);
  EXPECT_TRUE(
      log.contains("NavAgent on 'Clumsy': speed must be a number >= 0, got -2.000000; using 3.500000"));
  EXPECT_TRUE(log.contains("NavAgent on 'Clumsy': radius must be a number >= 0"));
  // The defaults are written back into the fields, so later code reads usable numbers.
  EXPECT_EQ(clumsy.speed, 3.5f);
  EXPECT_EQ(clumsy.radius, 0.3f);
}

TEST(NavigationSystemBake, BadFloorsAreReportedAndAnEmptyAreaRefusesPaths) {
  World world;
  NavScene scene(world);
  // No width, so this floor is left out altogether, while the next one keeps its place with a
  // replaced cell size.
  scene.floor(Vec3(0), Vec2(0, 10), "Flat");
  scene.floor(Vec3(20, 0, 0), Vec2(4, 4), "Fine").getComponent<NavSurface>()->cellSize = 0;
  scene.crate(Vec3(20, 0, 0), Vec3(1, 1, 1)).getComponent<NavObstacle>()->size = Vec3(1, -1, 1);
  NavAgent& agent = scene.agent(Vec3(20, 0, 1.5f));
  LogCapture log;
  // The floors are baked on this first request, not when they are created, so the log capture made
  // just before sees all three errors.
  EXPECT_TRUE(agent.setDestination(Vec3(21, 0, -1.5f)));
  EXPECT_TRUE(log.contains("NavSurface on 'Flat': size must be positive, got (0, 10); floor left out"));
  EXPECT_TRUE(log.contains("NavSurface on 'Fine': cellSize must be positive, got 0.000000; using 0.25"));
  EXPECT_TRUE(log.contains("NavObstacle on 'Crate': size must not be negative, got (1, -1, 1)"));
  EXPECT_EQ(log.count(LogLevel::Error), 3);

  NavigationSystem& navigation = NavigationSystem::of(world);
  EXPECT_EQ(&navigation, world.system<NavigationSystem>()) << "one per world";
  // The last usable floor goes, as 'Flat' was left out before. Nothing is walkable now and each
  // request must fail.
  world.find("Fine")->setActive(false);
  log.clear();
  EXPECT_FALSE(agent.setDestination(Vec3(0, 0, 0)));
  EXPECT_FALSE(agent.setDestination(Vec3(1, 0, 0)));
  EXPECT_EQ(log.count(LogLevel::Warning), 1) << "said once, not on every try";
  EXPECT_TRUE(log.contains("no walkable area"));
  scene.run(0.5);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
}

}  // namespace
}  // namespace engine::testing
