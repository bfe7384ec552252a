// Avoidance between agents: crossing without walking through each other, priorities, shared spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAvoidance.h"
#include "tests/engine/nav/NavScene.h"

namespace engine::testing {
namespace {

// Two agents of radius 0.3 closer than this, centre to centre, have walked into each other.
constexpr float kOverlap = 0.6f;

// Each test gets its own world and one 30 by 30 floor; the agents and crates are added by the
// tests themselves.
class NavAvoidanceTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.floor(Vec3(0), Vec2(30, 30)); }

  // Arrived means only that no path is left, so an agent that was never sent counts too. It says
  // nothing of where the agent stands, which is why the tests also measure the distance to the
  // goal.
  bool allArrived(const std::vector<NavAgent*>& agents) const {
    return std::none_of(agents.begin(), agents.end(), [](const NavAgent* a) { return a->hasPath(); });
  }
  // Runs until all have arrived; the closest any two came, centre to centre.
  float closestApproach(const std::vector<NavAgent*>& agents, double seconds) {
    // Any real distance is smaller, so the first pair measured replaces it. With fewer than two
    // agents it would come back unchanged.
    float closest = std::numeric_limits<float>::max();
    scene.run(
        seconds, [&] { return allArrived(agents); },
        [&] {
          // Starting j at i + 1 measures each pair once and never an agent against itself.
          for (std::size_t i = 0; i < agents.size(); ++i)
            for (std::size_t j = i + 1; j < agents.size(); ++j)
              closest = std::min(closest, flatDistance(agents[i]->transform().position(),
                                                       agents[j]->transform().position()));
        });
    return closest;
  }

  // Must stay above scene, which is built from a reference to it: members are constructed in this
  // order and destroyed in reverse.
  World world;
  NavScene scene{world};
};

TEST_F(NavAvoidanceTest, AgentsCrossingDoNotWalkThroughEachOtherAndBothArrive) {
  struct Case {
    const char* what;
    Vec3 startA, endA, startB, endB;
  };
  // In the first case both walk the same line, so nothing in the layout favours a side. In the
  // last two the lines cross at the origin, which is equally far from both starts.
  const Case cases[] = {
      {"head on", {-6, 0, 0}, {6, 0, 0}, {6, 0, 0}, {-6, 0, 0}},
      {"head on, slightly off", {-6, 0, 0.1f}, {6, 0, 0.1f}, {6, 0, 0}, {-6, 0, 0}},
      {"at right angles", {-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}},
      {"at an angle", {-6, 0, -3}, {6, 0, 3}, {6, 0, -3}, {-6, 0, 3}},
  };
  for (const Case& c : cases) {
    NavAgent& a = scene.agent(c.startA, "A");
    NavAgent& b = scene.agent(c.startB, "B");
    a.setDestination(c.endA);
    b.setDestination(c.endB);
    // This call is what runs the scene, so the two checks of the end points have to come after it.
    EXPECT_GT(closestApproach({&a, &b}, 20), kOverlap) << c.what;
    EXPECT_LT(glm::length(a.transform().position() - c.endA), 0.2f) << c.what;
    EXPECT_LT(glm::length(b.transform().position() - c.endB), 0.2f) << c.what;
    world.destroy(a.gameObject());
    world.destroy(b.gameObject());
    // One frame passes between destroying this pair and adding the next, and the references a and
    // b must not be used any more.
    scene.run(kNavFrame);
  }
}

TEST_F(NavAvoidanceTest, GivingWayInACorridorNeverLeavesTheWalkableArea) {
  // The crates reach from x = -5 to 5 with their inner faces at z = 0.8 and -0.8 (1.3 less half of
  // 1). Two agents of radius 0.3 need 1.2 m side by side, so they can pass, but only by using most
  // of the width.
  scene.crate(Vec3(0, 0, 1.3f), Vec3(10, 1, 1));  // two walls, 1.6 m apart
  scene.crate(Vec3(0, 0, -1.3f), Vec3(10, 1, 1));
  NavAgent& a = scene.agent(Vec3(-7, 0, 0), "A");
  NavAgent& b = scene.agent(Vec3(7, 0, 0), "B");
  a.setDestination(Vec3(7, 0, 0));
  b.setDestination(Vec3(-7, 0, 0));
  float widest = 0;
  scene.run(
      20,
      [&] {
        return allArrived({&a, &b});
      },
      [&] {
        // Only the stretch between the walls counts; beyond |x| = 5 the floor is open and an agent
        // may swing out further.
        for (const NavAgent* agent : {&a, &b})
          if (std::abs(agent->transform().position().x) < 5)
            widest = std::max(widest, std::abs(agent->transform().position().z));
      });
  // An agent's centre can come as near to a wall as its radius: with 0.3 that is 0.5 from the
  // middle line, and the tolerance makes the limit 0.625. The radius of A stands for both, so the
  // two must stay the same size.
  EXPECT_LT(widest, 0.8f - a.radius + 0.125f) << "into a wall's margin";
  EXPECT_LT(glm::length(a.transform().position() - Vec3(7, 0, 0)), 0.2f);
  EXPECT_LT(glm::length(b.transform().position() - Vec3(-7, 0, 0)), 0.2f);
}

TEST_F(NavAvoidanceTest, TheLessImportantAgentGivesWay) {
  struct Case {
    int priorityA, priorityB;
    bool aSwerves, bSwerves;
  };
  // The lower number is the more important. The first two cases mirror each other, so the outcome
  // has to follow the priority and not the side or the order of creation; with equal numbers both
  // must swerve.
  const Case cases[] = {{10, 90, false, true}, {90, 10, true, false}, {50, 50, true, true}};
  for (const Case& c : cases) {
    NavAgent& a = scene.agent(Vec3(-6, 0, 0), "A");
    NavAgent& b = scene.agent(Vec3(6, 0, 0), "B");
    a.avoidancePriority = c.priorityA;
    b.avoidancePriority = c.priorityB;
    a.setDestination(Vec3(6, 0, 0));
    b.setDestination(Vec3(-6, 0, 0));
    // Both straight ways run along z = 0, so the largest |z| is how far an agent left its line.
    float swerveA = 0, swerveB = 0;
    scene.run(
        20,
        [&] {
          return allArrived({&a, &b});
        },
        [&] {
          swerveA = std::max(swerveA, std::abs(a.transform().position().z));
          swerveB = std::max(swerveB, std::abs(b.transform().position().z));
        });
    const auto label = ::testing::Message() << "priorities " << c.priorityA << " and " << c.priorityB;
    // Comparing the two booleans checks both directions: the one that gives way must leave its
    // line by more than 0.2, and the other must not.
    EXPECT_EQ(swerveA > 0.2f, c.aSwerves) << label << ": A swerved " << swerveA;
    EXPECT_EQ(swerveB > 0.2f, c.bSwerves) << label << ": B swerved " << swerveB;
    // The run also ends when its 20 seconds are up, so arrival needs a check of its own.
    EXPECT_TRUE(allArrived({&a, &b})) << label;
    world.destroy(a.gameObject());
    world.destroy(b.gameObject());
    scene.run(kNavFrame);
  }
}

TEST_F(NavAvoidanceTest, AStandingAgentIsWalkedAroundWhateverItsPriority) {
  NavAgent& standing = scene.agent(Vec3(0, 0, 0), "Standing");
  // The numbers are at opposite ends: between two walkers the one with 99 would be the one to give
  // way to 0, yet here the walker has to go round.
  standing.avoidancePriority = 99;
  NavAgent& walker = scene.agent(Vec3(-6, 0, 0), "Walker");
  walker.avoidancePriority = 0;
  walker.setDestination(Vec3(6, 0, 0));
  // The standing agent has no path and so counts as arrived; the run ends when the walker gets
  // there.
  EXPECT_GT(closestApproach({&standing, &walker}, 20), kOverlap);
  // Compared exactly, without a tolerance, so even the slightest push fails.
  EXPECT_EQ(standing.transform().position(), Vec3(0, 0, 0)) << "standing agents are not pushed";
  EXPECT_LT(glm::length(walker.transform().position() - Vec3(6, 0, 0)), 0.2f);
}

TEST_F(NavAvoidanceTest, AgentsSentToOneSpotAllEndWithinAMetreOfIt) {
  const Vec3 counter(0, 0, 0);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 8; ++i) {  // from all round, at once
    // 0.785 is about a quarter of pi, so the eight start 45 degrees apart on a circle of radius 8.
    const float angle = static_cast<float>(i) * 0.785f;
    agents.push_back(&scene.agent(Vec3(8 * std::cos(angle), 0, 8 * std::sin(angle)), "Ring"));
  }
  // The queue stands at x = -12 to -8, 0.8 apart, which is 12 to 15 m from the counter against 8 m
  // for the ring.
  for (int i = 0; i < 6; ++i)  // and a queue from one side
    agents.push_back(&scene.agent(Vec3(-12.0f + static_cast<float>(i) * 0.8f, 0, 9), "Queue"));
  for (std::size_t i = 0; i < agents.size(); ++i) {
    // No two agents share a priority, so every pair has a more important one.
    agents[i]->avoidancePriority = 40 + static_cast<int>(i) * 5;
    ASSERT_TRUE(agents[i]->setDestination(counter));
  }
  scene.run(20, [&] { return allArrived(agents); });
  for (const NavAgent* agent : agents) {
    // They cannot all stand on the one point, so each may stop up to a metre off, and yet must
    // have next to nothing left to walk.
    EXPECT_LT(glm::length(agent->transform().position() - counter), 1.0f) << agent->gameObject().name();
    EXPECT_LT(agent->remainingDistance(), 0.15f);
  }
  EXPECT_TRUE(allArrived(agents));
}

TEST_F(NavAvoidanceTest, ACrowdCrossingAYardOfCratesNeverWalksIntoOneAndNobodyGetsStuck) {
  struct Crate {
    Vec2 centre, half;
  };
  std::vector<Crate> crates;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      // Each crate is 3 by 2 m and the centres are 6 m apart, which leaves lanes 3 m wide in x and
      // 4 m in z.
      const Crate crate{Vec2(6.0f * static_cast<float>(i), 6.0f * static_cast<float>(j)), Vec2(1.5f, 1.0f)};
      scene.crate(Vec3(crate.centre.x, 0, crate.centre.y), Vec3(2 * crate.half.x, 1, 2 * crate.half.y));
      crates.push_back(crate);
    }
  // The fixed seed repeats the same draws on every run with the same standard library.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-13, 13);
  // Nothing keeps these points out of the crates, so starts and destinations may fall inside one.
  const auto somewhere = [&] { return Vec3(coordinate(random), 0, coordinate(random)); };
  std::vector<NavAgent*> crowd;
  std::vector<int> walking;  // frames since each was last sent
  for (int i = 0; i < 30; ++i) {
    crowd.push_back(&scene.agent(somewhere(), "Crowd"));
    crowd.back()->avoidancePriority = i * 3;
    walking.push_back(0);
  }
  scene.run(kNavFrame);  // placed on the floor, out of the crates
  int intrusions = 0, longestWalk = 0, arrivals = 0;
  // No stop condition is given, as agents are sent off again whenever they arrive; the run lasts
  // the full 30 seconds.
  scene.run(30, {}, [&] {
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      const Vec3 p = crowd[i]->transform().position();
      for (const Crate& crate : crates) {
        // How deep the agent is within the crate grown by 0.1, per axis; it is inside only if both
        // are positive. For the crate at the origin, (1.55, 0) gives (0.05, 1.1) and counts, while
        // (1.7, 0) gives (-0.1, 1.1) and does not.
        const Vec2 inside = crate.half + 0.1f - glm::abs(Vec2(p.x, p.z) - crate.centre);
        if (inside.x > 0 && inside.y > 0) ++intrusions;
      }
      // Taken on every frame and not just on arrival, so an agent that is stuck for good shows up
      // as well.
      longestWalk = std::max(longestWalk, ++walking[i]);
      // Nobody has been sent anywhere before the first frame of this run, so the first sendings
      // are counted in arrivals too.
      if (!crowd[i]->hasPath()) {
        crowd[i]->setDestination(somewhere());
        walking[i] = 0;
        ++arrivals;
      }
    }
  });
  EXPECT_EQ(intrusions, 0) << "frames an agent spent within 0.1 of a crate or inside it";
  EXPECT_LT(longestWalk * kNavFrame, 15.0) << "no walk across a 30 m yard takes this long";
  EXPECT_GT(arrivals, 150);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A walker heading through a crowd standing about, some in its own bucket, some across buckets.
std::vector<NavAvoidance::Body> walkerInCrowd(int standing, std::uint32_t seed) {
  // The walker is always body 0 and the standing ones follow; the test below relies on that order.
  std::vector<NavAvoidance::Body> bodies(1);
  bodies[0].position = Vec2(0.3f, 0.2f);
  bodies[0].velocity = Vec2(0, 2);
  // The standing bodies reach no further than y = 5, so the destination is at least 15 m from each
  // of them.
  bodies[0].destination = Vec2(0, 20);
  bodies[0].walking = true;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  for (int i = 0; i < standing; ++i) {
    NavAvoidance::Body body;
    body.position = Vec2(coordinate(random), coordinate(random));
    bodies.push_back(body);
  }
  return bodies;
}

float distanceTo(const NavAvoidance::Body& a, const NavAvoidance::Body& b) {
  return glm::length(a.position - b.position);
}

TEST(NavAvoidanceCrowd, OnlyTheNearestNeighboursSteerAndTheirOrderDoesNotMatter) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const std::vector<NavAvoidance::Body> crowd = walkerInCrowd(60, seed);
    // The same walker among its nearest alone, and among those shuffled.
    std::vector<NavAvoidance::Body> nearest(crowd.begin() + 1, crowd.end());
    std::sort(nearest.begin(), nearest.end(), [&](const auto& a, const auto& b) {
      return distanceTo(a, crowd[0]) < distanceTo(b, crowd[0]);
    });
    // Cuts the sorted list down to the nearest. The crowd must hold at least kMaxNeighbours
    // standing bodies, or this would pad the list with default ones.
    nearest.resize(NavAvoidance::kMaxNeighbours);
    // Put in after the cut, so the walker does not use up a neighbour's place and is body 0 again.
    nearest.insert(nearest.begin(), crowd[0]);
    std::vector<NavAvoidance::Body> shuffled = nearest;
    // The shuffle starts at the second body, which keeps the walker at index 0 where the results
    // are compared.
    std::shuffle(shuffled.begin() + 1, shuffled.end(), std::mt19937(seed));

    NavAvoidance avoidance;
    std::vector<Vec2> inCrowd, amongNearest, amongShuffled;
    avoidance.compute(crowd, inCrowd);
    avoidance.compute(nearest, amongNearest);
    avoidance.compute(shuffled, amongShuffled);
    // Without this the comparisons below could pass with nothing but zeros.
    EXPECT_GT(glm::length(inCrowd[0]), 0.01f) << "the crowd is in its way";
    EXPECT_NEAR(inCrowd[0].x, amongNearest[0].x, 1e-5f);
    EXPECT_NEAR(inCrowd[0].y, amongNearest[0].y, 1e-5f);
    EXPECT_NEAR(amongShuffled[0].x, amongNearest[0].x, 1e-5f);
    EXPECT_NEAR(amongShuffled[0].y, amongNearest[0].y, 1e-5f);
    for (std::size_t i = 1; i < crowd.size(); ++i)
      ASSERT_EQ(inCrowd[i], Vec2(0.0f)) << "standing bodies do not steer";
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A shop floor: knots of customers standing at a few shelf points, or scattered over the whole
// floor (some just arrived and still moving, two of them on the very same spot), and walkers of
// mixed importance and size crossing the floor or heading for a shelf; `spread` is how far the
// floor reaches from the shelves.
std::vector<NavAvoidance::Body> shopFloor(int standing, bool knots, int walking, float spread,
                                          std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
  const Vec2 shelves[] = {{-1.6f, -7.8f},  {1.6f, -7.8f},  {-1.6f, -10.8f}, {1.6f, -10.8f},
                          {-0.45f, -6.5f}, {0.45f, -9.5f}, {-1.6f, -13.8f}, {1.6f, -16.8f}};
  const auto shelf = [&] { return shelves[random() % std::size(shelves)]; };
  std::vector<NavAvoidance::Body> bodies;
  for (int i = 0; i < standing; ++i) {
    NavAvoidance::Body body;
    body.position = knots ? shelf() + Vec2(between(-0.2f, 0.2f), between(-0.2f, 0.2f))
                          : Vec2(between(-spread, spread), between(-12.0f - spread, -12.0f + spread));
    body.destination = body.position;
    // Bodies 0, 7, 14 and so on have a velocity though they are not walking, which lengthens the
    // reach at which a walker has to consider them.
    if (i % 7 == 0) body.velocity = Vec2(between(-1.0f, 1.0f), between(-1.0f, 1.0f));
    body.priority = static_cast<int>(random() % 100);
    bodies.push_back(body);
  }
  // The copy makes the result one body longer than standing + walking.
  if (standing >= 2) bodies.push_back(bodies[1]);  // two on one spot: equally near to everyone
  for (int i = 0; i < walking; ++i) {
    NavAvoidance::Body body;
    body.position = Vec2(between(-spread, spread), between(-12.0f - spread, -12.0f + spread));
    body.destination = i % 3 == 0 ? shelf() : Vec2(between(-spread, spread), between(-20.0f, 0.0f));
    const Vec2 way = body.destination - body.position;
    // Normalizing a way of no length would divide by zero, so a walker already at its destination
    // gets a fixed heading.
    body.heading = glm::length(way) > 1e-3f ? glm::normalize(way) : Vec2(0, 1);
    body.velocity = body.heading * between(0.5f, 3.5f);
    body.radius = between(0.3f, 0.5f);
    // Every fourth walker has priority 50, so that equals meet as well as unequal ones.
    body.priority = i % 4 == 0 ? 50 : static_cast<int>(random() % 100);
    body.walking = true;
    bodies.push_back(body);
  }
  return bodies;
}

// The bodies `walker` may have to steer from, the nearest kMaxNeighbours of them, found by
// reading every body.
std::vector<std::size_t> nearestByHand(const std::vector<NavAvoidance::Body>& bodies, std::size_t walker) {
  const NavAvoidance::Body& self = bodies[walker];
  std::vector<std::pair<float, std::size_t>> near;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const NavAvoidance::Body& other = bodies[i];
    // The distance at which the two could matter to each other: both radii, the gap, and what both
    // can cover within the horizon. With radii of 0.3, a walker at speed 2 and a body at rest,
    // that is 0.6 + kGap + 2 * kHorizon.
    const float reach = self.radius + other.radius + NavAvoidance::kGap +
                        (glm::length(self.velocity) + glm::length(other.velocity)) * NavAvoidance::kHorizon;
    const float distance = glm::length(other.position - self.position);
    // A share of zero or less means that the walker does not give way to this body at all, so it
    // must not take one of the limited places.
    if (i == walker || distance > reach || NavAvoidance::share(self, other) <= 0) continue;
    // Those standing close to where the walker is going are left out, or it could never join a
    // knot at a shelf. Walking bodies there still count.
    if (!other.walking && glm::length(other.position - self.destination) < NavAvoidance::kFadeEnd) continue;
    // The distance comes first in the pair, so sorting puts the nearest in front and settles equal
    // distances by the lower index.
    near.emplace_back(distance, i);
  }
  std::sort(near.begin(), near.end());
  std::vector<std::size_t> nearest;
  for (std::size_t k = 0; k < near.size() && k < NavAvoidance::kMaxNeighbours; ++k)
    nearest.push_back(near[k].second);
  return nearest;
}

TEST(NavAvoidanceCrowd, EveryWalkerSteersFromItsNearestHoweverManyStandAbout) {
  struct Case {
    const char* what;
    int standing;
    bool knots;
    int walking;
    float spread;
  };
  const Case cases[] = {
      {"a handful", 6, true, 3, 4.0f},
      {"a shop at its usual limit", 24, true, 10, 6.0f},
      {"a packed shop", 180, true, 50, 6.0f},
      {"a packed shop, walkers far and wide", 150, true, 40, 60.0f},
      {"a few standing everywhere", 40, false, 20, 12.0f},
      {"many standing everywhere", 300, false, 60, 20.0f},
  };
  for (const Case& c : cases) {
    int steered = 0;  // walkers that had somebody in their way, over the seeds
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      const std::vector<NavAvoidance::Body> crowd = shopFloor(c.standing, c.knots, c.walking, c.spread, seed);
      NavAvoidance avoidance;
      std::vector<Vec2> steering;
      avoidance.compute(crowd, steering);
      for (std::size_t w = 0; w < crowd.size(); ++w) {
        if (!crowd[w].walking) {
          ASSERT_EQ(steering[w], Vec2(0.0f)) << "standing bodies do not steer";
          continue;
        }
        // The same walker with its nearest alone around it steers the same.
        std::vector<NavAvoidance::Body> alone{crowd[w]};
        // Added nearest first behind the walker, which stays body 0.
        for (std::size_t i : nearestByHand(crowd, w)) alone.push_back(crowd[i]);
        std::vector<Vec2> steeringAlone;
        // A new object for each walker, so nothing can carry over from the whole crowd's
        // computation.
        NavAvoidance().compute(alone, steeringAlone);
        EXPECT_NEAR(steering[w].x, steeringAlone[0].x, 1e-5f) << "walker " << w;
        EXPECT_NEAR(steering[w].y, steeringAlone[0].y, 1e-5f) << "walker " << w;
        steered += glm::length(steering[w]) > 0.01f ? 1 : 0;
      }
    }
    // Guards against a layout in which no walker meets anybody and every comparison is zero with
    // zero.
    EXPECT_GT(steered, 0) << c.what;
  }
}

}  // namespace
}  // namespace engine::testing
