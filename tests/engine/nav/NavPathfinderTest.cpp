// Path planning: A* on the grid with string pulling.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <vector>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

using Result = NavPathfinder::Result;

constexpr float kRadius = 0.3f;

NavGrid::Floor floorAt(Vec3 centre, Vec2 size) {
  // Cells of 0.25 are what the tolerances in the tests below rest on.
  return {glm::translate(glm::mat4(1.0f), centre), size, 0.25f};
}

struct Rect {
  Vec2 low, high;
  // The y of these points is the world's z. The edges do not count as inside, so a path may run
  // exactly along one.
  bool contains(Vec2 p) const { return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y; }
};

NavGrid::Block box(Rect r, float height = 1.0f) {
  NavGrid::Block block;
  std::size_t i = 0;
  for (float x : {r.low.x, r.high.x})
    for (float y : {0.0f, height})
      for (float z : {r.low.y, r.high.y}) block.corners[i++] = Vec3(x, y, z);
  return block;
}

float length(const std::vector<Vec3>& corners) {
  float total = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

// The first point of the path, sampled every 2 cm, that lies inside `r`; none: {-1, -1}.
Vec2 firstPointInside(const std::vector<Vec3>& corners, Rect r) {
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec2 a(corners[i - 1].x, corners[i - 1].z), b(corners[i].x, corners[i].z);
    // At least one step, so a segment of length zero does not divide by zero. For 0.05 m it is 1 +
    // 2 = 3 steps of about 1.7 cm, both ends included.
    const int samples = 1 + static_cast<int>(glm::length(b - a) / 0.02f);
    for (int s = 0; s <= samples; ++s) {
      const Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(samples));
      if (r.contains(p)) return p;
    }
  }
  // Works as a marker only for rectangles that do not contain (-1, -1) themselves, which holds for
  // those passed in here.
  return Vec2(-1.0f);
}

class NavPathfinderTest : public ::testing::Test {
 protected:
  // Replaces whatever the grid held, on a floor from -10 to 10 both ways.
  void bake(std::vector<Rect> walls) {
    std::vector<NavGrid::Block> blocks;
    for (const Rect& wall : walls) blocks.push_back(box(wall));
    grid.bake({floorAt(Vec3(0), Vec2(20, 20))}, blocks);
  }
  Result plan(Vec3 from, Vec3 to) { return pathfinder.plan(grid, from, to, kRadius, corners); }

  NavGrid grid;
  NavPathfinder pathfinder;
  std::vector<Vec3> corners;
};

TEST_F(NavPathfinderTest, OpenFloorGivesTheStraightLine) {
  bake({});
  ASSERT_EQ(plan(Vec3(-8, 0, -7), Vec3(6, 0, 5)), Result::Reached);
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_EQ(corners.front(), Vec3(-8, 0, -7));
  EXPECT_EQ(corners.back(), Vec3(6, 0, 5));
}

TEST_F(NavPathfinderTest, PathGoesAroundAWallWithFewCornersAndNearlyTheShortestLength) {
  const Rect wall{{-4.0f, -0.5f}, {3.0f, 0.5f}};
  bake({wall});
  ASSERT_EQ(plan(Vec3(0, 0, -5), Vec3(0, 0, 5)), Result::Reached);
  EXPECT_EQ(firstPointInside(corners, wall), Vec2(-1.0f)) << "the path crosses the wall";
  // Walkability is judged at cell centres, and half the diagonal of a 0.25 cell is about 0.18, so
  // the path may come as close as 0.12 to the wall.
  const Rect withMargin{wall.low - 0.3f + 0.18f,
                        wall.high + 0.3f - 0.18f};  // margin less half a cell diagonal
  EXPECT_EQ(firstPointInside(corners, withMargin), Vec2(-1.0f)) << "the path grazes the wall";
  EXPECT_LE(corners.size(), 5u);
  // From x = 0 the wall ends 3 m away on the right and 4 m on the left.
  EXPECT_GT(corners[1].x, 3.0f) << "round the nearer end of the wall";
  // Shortest way: via the wall's end corners pushed out by the radius.
  const float shortest = 2 * glm::length(Vec2(3.3f, 4.5f)) + 1.0f;
  // The shortest way is 2 * 5.58 + 1 = 12.16, so 11.92 to 12.77 is accepted. A path below that
  // range would be cutting the wall's corners.
  EXPECT_LT(length(corners), shortest * 1.05f);
  EXPECT_GT(length(corners), shortest * 0.98f);
}

TEST_F(NavPathfinderTest, DiagonalStepsNeverSqueezeBetweenTwoCornersThatTouch) {
  // Two crates meeting corner to corner at the origin: the gap is closed for any agent.
  bake({{{-3.0f, -3.0f}, {0.0f, 0.0f}}, {{0.0f, 0.0f}, {3.0f, 3.0f}}});
  ASSERT_EQ(plan(Vec3(-2, 0, 2), Vec3(2, 0, -2)), Result::Reached);
  // Straight through the touching corners would be only 5.66.
  EXPECT_GT(length(corners), 8.0f) << "the way round the crates, not through the touching corners";
}

TEST_F(NavPathfinderTest, DestinationOffTheFloorEndsAtItsNearestEdgePoint) {
  bake({});
  // Moving the goal onto the floor still counts as Reached; Partial is for a goal that lies on the
  // floor but is cut off, as in the next test.
  ASSERT_EQ(plan(Vec3(0, 0, 0), Vec3(15, 3, 2)), Result::Reached);
  EXPECT_NEAR(corners.back().x, 10.0f, 0.01f);
  EXPECT_FLOAT_EQ(corners.back().y, 0.0f);
  EXPECT_NEAR(corners.back().z, 2.0f, 0.001f);
}

TEST_F(NavPathfinderTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  // The wall sticks out 1 m past the floor on both sides, so no gap is left at its ends.
  bake({{{-11.0f, -0.5f}, {11.0f, 0.5f}}});  // splits the floor in two
  ASSERT_EQ(plan(Vec3(2, 0, -6), Vec3(-3, 0, 4)), Result::Partial);
  const Vec3 end = corners.back();
  EXPECT_NEAR(end.x, -3.0f, 0.01f);
  // Together the two bounds put the end between z = -1.06 and -0.7, about one cell around the
  // margin at -0.8.
  EXPECT_LT(end.z, -0.5f - kRadius + 0.1f) << "at the wall, on the near side, outside its margin";
  EXPECT_GT(end.z, -0.5f - kRadius - 0.26f);
}

TEST_F(NavPathfinderTest, StartInsideTheMarginStepsOutFirst) {
  const Rect crate{{-1.0f, -1.0f}, {1.0f, 1.0f}};
  bake({crate});
  ASSERT_EQ(plan(Vec3(0, 0, 1.1f), Vec3(0, 0, 6)), Result::Reached);
  EXPECT_EQ(corners.front(), Vec3(0, 0, 1.1f)) << "the path starts where the agent is";
  EXPECT_TRUE(grid.walkableAt(Vec2(corners[1].x, corners[1].z), kRadius));
  // The start is 0.1 from the crate. Its cell, centred at 1.125, is too close for a radius of 0.3;
  // the next begins at z = 1.25, hence a step of 0.15.
  EXPECT_NEAR(glm::length(corners[1] - corners[0]), 0.15f, 0.01f);
}

TEST_F(NavPathfinderTest, WhereAnAgentFitsDependsOnItsRadiusAndOnTheLatestBake) {
  const Rect left{{-10.0f, -0.5f}, {-0.75f, 0.5f}}, right{{0.75f, -0.5f}, {10.0f, 0.5f}};
  bake({left, right});  // a wall with a 1.5 m door in the middle
  const Vec3 from(0, 0, -5), to(0, 0, 5);
  // The radii need openings of 0.6 and 1.8 m, and the door has 1.5. Taking turns on one pathfinder
  // shows whether anything worked out for one radius is wrongly used for the other.
  for (int round = 0; round < 2; ++round) {  // the same answers when the radii take turns
    ASSERT_EQ(pathfinder.plan(grid, from, to, 0.3f, corners), Result::Reached);
    EXPECT_EQ(corners.size(), 2u) << "straight through the door";
    ASSERT_EQ(pathfinder.plan(grid, from, to, 0.9f, corners), Result::Partial) << "too wide for the door";
    EXPECT_LT(corners.back().z, -0.5f - 0.9f + 0.26f);
  }
  // Same grid object and same pathfinder, so the planner has to notice that the contents changed.
  bake({{{-10.0f, -0.5f}, {10.0f, 0.5f}}});  // the door is walled up
  EXPECT_EQ(pathfinder.plan(grid, from, to, 0.3f, corners), Result::Partial);
}

TEST_F(NavPathfinderTest, APathLeadsFromOneFloorToAnotherOnlyWhereTheyMeet) {
  // The second floor covers x from 5 to 15 and z from -2 to 2, touching the first along x = 5.
  grid.bake({floorAt(Vec3(0), Vec2(10, 10)), floorAt(Vec3(10, 0, 0), Vec2(10, 4)),
             floorAt(Vec3(0, 0, 12), Vec2(10, 10))},  // the third floor is 2 m away from the first
            {});
  ASSERT_EQ(plan(Vec3(-3, 0, -3), Vec3(12, 0, 1)), Result::Reached);
  EXPECT_EQ(firstPointInside(corners, {{5.0f, -5.0f}, {15.0f, -2.0f}}), Vec2(-1.0f))
      << "off the narrow floor";
  ASSERT_EQ(plan(Vec3(-3, 0, -3), Vec3(1, 0, 12)), Result::Partial);
  EXPECT_NEAR(corners.back().z, 5.0f, 0.01f) << "the near edge of the first floor";
  EXPECT_NEAR(corners.back().x, 1.0f, 0.01f);
}

// The search keeps its arrays from plan to plan: once a grid has been planned on, no plan on it
// allocates, and a plan after a longer one gives exactly what it gives on a fresh pathfinder.
TEST_F(NavPathfinderTest, PlansAgainAllocateNothingAndNeverShowAnEarlierPlansCorners) {
  bake({{{-8.0f, -0.5f}, {6.0f, 0.5f}}, {{-6.0f, 4.5f}, {8.0f, 5.5f}}, {{-6.0f, -5.5f}, {8.0f, -4.5f}}});
  struct Trip {
    const char* what;
    Vec3 from, to;
  };
  const Trip trips[] = {
      {"a long way round three walls", Vec3(8, 0, -8), Vec3(-8, 0, 8)},
      {"a short straight step", Vec3(-8, 0, 8), Vec3(-7, 0, 8)},
      {"a way round one wall", Vec3(0, 0, -2), Vec3(0, 0, 2)},
      {"to a point off the floor", Vec3(0, 0, 2), Vec3(15, 0, 2)},
  };
  std::vector<std::vector<Vec3>> fresh;
  for (const Trip& trip : trips) {
    NavPathfinder alone;
    std::vector<Vec3> path;
    alone.plan(grid, trip.from, trip.to, kRadius, path);
    fresh.push_back(path);
  }
  corners.reserve(256);              // the caller's list is the caller's: only the search's own arrays count
  plan(trips[1].from, trips[1].to);  // the shortest first: the longer ones must not grow anything
  const long before = testsupport::allocationCount();
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(trips); ++i) {
      plan(trips[i].from, trips[i].to);
      EXPECT_EQ(corners, fresh[i]) << trips[i].what;
    }
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

TEST_F(NavPathfinderTest, NoFloorNoPath) {
  // Nothing was baked, so not even a partial path can be given.
  EXPECT_EQ(plan(Vec3(0), Vec3(1, 0, 1)), Result::None);
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace engine::testing
