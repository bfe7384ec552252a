// The walkable grid: floors, carving with the agent's radius, heights, nearest points, lines of sight.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavGrid.h"

namespace engine::testing {
namespace {

NavGrid::Floor floorAt(Vec3 centre, Vec2 size, float cellSize = 0.25f) {
  return {glm::translate(glm::mat4(1.0f), centre), size, cellSize};
}

// A box from `low` to `high`, axis-aligned.
NavGrid::Block box(Vec3 low, Vec3 high) {
  NavGrid::Block block;
  std::size_t i = 0;
  for (float x : {low.x, high.x})
    for (float y : {low.y, high.y})
      for (float z : {low.z, high.z}) block.corners[i++] = Vec3(x, y, z);
  return block;
}

class NavGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 10 x 10 floor with a 2 x 2 crate standing in the middle.
    grid.bake({floorAt(Vec3(0), Vec2(10, 10))}, {box(Vec3(-1, 0, -1), Vec3(1, 1, 1))});
  }
  NavGrid grid;
};

TEST_F(NavGridTest, ObstacleIsCarvedWithTheAgentsRadiusAsMargin) {
  struct Case {
    Vec2 point;
    float radius;
    bool walkable;
  };
  // Cell centres: 1.2 lies in the cell centred at 1.125, 1.5 in the one at 1.625.
  const Case cases[] = {
      {{0.0f, 0.0f}, 0.3f, false}, {{0.9f, 0.9f}, 0.1f, false},  // inside the crate
      {{1.2f, 0.0f}, 0.3f, false}, {{1.2f, 0.0f}, 0.1f, true},   // 0.125 from its side
      {{1.5f, 0.0f}, 0.3f, true},  {{1.5f, 0.0f}, 0.7f, false},  // 0.625 from its side
      {{1.3f, 1.3f}, 0.3f, true},                                // off the corner by 0.53
      {{4.9f, -4.9f}, 0.3f, true}, {{5.5f, 0.0f}, 0.3f, false},  // floor edge is not eroded
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid.walkableAt(c.point, c.radius), c.walkable)
        << "at (" << c.point.x << ", " << c.point.y << ") radius " << c.radius;
}

TEST(NavGridFloors, HeightFollowsTheFloorItsCellLiesOn) {
  NavGrid grid;
  const glm::mat4 ramp = glm::rotate(glm::translate(glm::mat4(1.0f), Vec3(20, 0, 0)), glm::radians(10.0f),
                                     Vec3(0, 0, 1));  // rises towards +X
  grid.bake({floorAt(Vec3(0), Vec2(10, 10)), floorAt(Vec3(0, 2, 12), Vec2(4, 4)), {ramp, Vec2(6, 6), 0.25f}},
            {});
  EXPECT_FLOAT_EQ(*grid.floorHeight(Vec2(3, -2)), 0.0f);
  EXPECT_FLOAT_EQ(*grid.floorHeight(Vec2(1, 13)), 2.0f);
  EXPECT_NEAR(*grid.floorHeight(Vec2(21, 1)), std::tan(glm::radians(10.0f)), 1e-4);
  EXPECT_FALSE(grid.floorHeight(Vec2(7, 12))) << "between the floors";
  EXPECT_FALSE(grid.walkableAt(Vec2(7, 12), 0.3f));
}

TEST(NavGridFloors, OnlyBoxesInTheWayOfAWalkerAreCarved) {
  NavGrid grid;
  grid.bake({floorAt(Vec3(0), Vec2(10, 10))},
            {box(Vec3(-5, -1, -5), Vec3(5, 0, 5)),        // the slab under the floor
             box(Vec3(2, 2.5f, 2), Vec3(3, 3, 3)),        // a sign overhead
             box(Vec3(-3, 0, -3), Vec3(-2, 0.5f, -2))});  // a low crate
  EXPECT_TRUE(grid.walkableAt(Vec2(0, 0), 0.3f));
  EXPECT_TRUE(grid.walkableAt(Vec2(2.5f, 2.5f), 0.3f));
  EXPECT_FALSE(grid.walkableAt(Vec2(-2.5f, -2.5f), 0.3f));
}

TEST(NavGridFloors, InvalidFloorsAreLeftOutAndHugeOnesGetCoarserCells) {
  NavGrid grid;
  EXPECT_TRUE(grid.bake({floorAt(Vec3(0), Vec2(0, 10)), floorAt(Vec3(0), Vec2(10, 10), -1.0f)}, {}));
  EXPECT_TRUE(grid.empty());

  EXPECT_FALSE(grid.bake({floorAt(Vec3(0), Vec2(3000, 3000))}, {})) << "144 million cells asked for";
  EXPECT_GT(grid.cellSize(), 0.25f);
  EXPECT_LE(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.depth()),
            NavGrid::kMaxCells);
  EXPECT_TRUE(grid.walkableAt(Vec2(1400, -1400), 0.3f));
}

TEST_F(NavGridTest, NearestWalkablePointOfAPointOffTheArea) {
  struct Case {
    Vec3 point;
    Vec3 expected;
    float tolerance;
  };
  const Case cases[] = {
      {{2.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 3.0f}, 1e-6f},    // already walkable: kept, at floor height
      {{2.0f, 1.7f, 3.0f}, {2.0f, 0.0f, 3.0f}, 1e-6f},    // brought down to the floor
      {{8.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 1.0f}, 0.01f},    // beside the floor: onto its edge
      {{-9.0f, 0.0f, 9.0f}, {-5.0f, 0.0f, 5.0f}, 0.01f},  // off a corner
      {{0.2f, 0.0f, 0.9f}, {0.2f, 0.0f, 1.25f}, 0.01f},   // inside the crate: out past the margin
  };
  for (const Case& c : cases) {
    const std::optional<Vec3> nearest = grid.nearestWalkable(c.point, 0.3f);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(glm::length(*nearest - c.expected), 0.0f, c.tolerance)
        << "from (" << c.point.x << ", " << c.point.z << ") got (" << nearest->x << ", " << nearest->y << ", "
        << nearest->z << ")";
    EXPECT_TRUE(grid.walkableAt(Vec2(nearest->x, nearest->z), 0.3f));
  }
  EXPECT_FALSE(NavGrid().nearestWalkable(Vec3(0), 0.3f)) << "no floor at all";
}

TEST_F(NavGridTest, ClearLineStopsAtTheMarginAndAtCornersItWouldCut) {
  EXPECT_FALSE(grid.clearLine(Vec2(-3, 0), Vec2(3, 0), 0.3f));
  EXPECT_TRUE(grid.clearLine(Vec2(-3, 1.5f), Vec2(3, 1.5f), 0.3f));
  EXPECT_FALSE(grid.clearLine(Vec2(-3, 1.2f), Vec2(3, 1.2f), 0.3f)) << "inside the margin";
  EXPECT_FALSE(grid.clearLine(Vec2(-3, 3), Vec2(8, 3), 0.3f)) << "ends off the floor";

  // A post so thin that it blocks only its own cell (centre (0.125, 0.125)). The diagonal through
  // the cell corner at (0.25, 0.25) touches it only at that corner, and is still refused.
  NavGrid posts;
  posts.bake({floorAt(Vec3(0), Vec2(4, 4))}, {box(Vec3(0.1f, 0, 0.1f), Vec3(0.15f, 1, 0.15f))});
  ASSERT_FALSE(posts.walkableAt(Vec2(0.125f, 0.125f), 0.2f));
  ASSERT_TRUE(posts.walkableAt(Vec2(0.375f, 0.125f), 0.2f));
  EXPECT_FALSE(posts.clearLine(Vec2(0.375f, 0.125f), Vec2(0.125f, 0.375f), 0.2f));
  EXPECT_TRUE(posts.clearLine(Vec2(0.375f, 0.125f), Vec2(0.375f, 0.375f), 0.2f));
  EXPECT_TRUE(posts.clearLine(Vec2(0.625f, 0.375f), Vec2(0.375f, 0.625f), 0.2f)) << "a free corner";
  // A frame's step mostly stays within one cell.
  EXPECT_TRUE(posts.clearLine(Vec2(0.3f, 0.05f), Vec2(0.45f, 0.2f), 0.2f)) << "within a free cell";
  EXPECT_FALSE(posts.clearLine(Vec2(0.05f, 0.05f), Vec2(0.2f, 0.2f), 0.2f)) << "within the post's cell";
  EXPECT_FALSE(posts.clearLine(Vec2(0.3f, 0.05f), Vec2(0.3f, 0.05f), 0.3f)) << "standing too close to it";
}

}  // namespace
}  // namespace engine::testing
