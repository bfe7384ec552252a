// Line renderers: world and local points, length, texture coordinates with a scrolling offset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"

namespace engine {
namespace {

// Checks how a line's points become its length, texture coordinates and world positions, and what
// a bad index does. Each test builds a world with one line, sets points, then reads the values
// derived from them. Here the segments measure 5 (a 3-4-5 triangle) and 2, so a tile length of 2
// gives 0, 5/2 and 7/2, and the offset shifts each by -0.25.
TEST(LineRenderer, TextureRepeatsAlongTheLineAndScrollsWithTheOffset) {
  World world;
  auto* line = world.createObject("Guide").addComponent<LineRenderer>();
  line->setPositionCount(3);
  line->setPosition(0, Vec3(0, 0, 0));
  line->setPosition(1, Vec3(3, 0, 4));
  line->setPosition(2, Vec3(3, 0, 6));
  line->textureTileLength = 2;
  EXPECT_FLOAT_EQ(line->length(), 7.0f);
  EXPECT_THAT(line->textureU(), ::testing::ElementsAre(0.0f, 2.5f, 3.5f));
  line->setTextureOffset(Vec2(-0.25f, 0));
  EXPECT_THAT(line->textureU(), ::testing::ElementsAre(-0.25f, 2.25f, 3.25f));
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  World world;
  auto* line = world.createObject("Guide").addComponent<LineRenderer>();
  line->points = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
  line->transform().setPosition(Vec3(10, 0, 0));
  line->transform().setLocalScale(Vec3(2));
  EXPECT_EQ(line->worldPoints()[1], Vec3(1, 0, 0)) << "world-space points ignore the object";
  line->useWorldSpace = false;
  EXPECT_EQ(line->worldPoints()[0], Vec3(10, 0, 0));
  // Scale first, then position: 1 * 2 + 10 = 12. The length follows the scale too.
  EXPECT_EQ(line->worldPoints()[1], Vec3(12, 0, 0));
  EXPECT_FLOAT_EQ(line->length(), 2.0f);
}

TEST(LineRenderer, IndexPastTheEndIsRefused) {
  World world;
  LogCapture log;
  auto* line = world.createObject("Guide").addComponent<LineRenderer>();
  line->setPositionCount(2);
  // Two points allow indices 0 and 1; the refused write must not grow the line.
  line->setPosition(2, Vec3(1));
  EXPECT_EQ(line->positionCount(), 2u);
  EXPECT_TRUE(log.contains("LineRenderer on 'Guide': cannot set point 2 of a line with 2 points"));
  EXPECT_EQ(line->position(5), Vec3(0));
  EXPECT_TRUE(log.contains("no point 5"));
}

}  // namespace
}  // namespace engine
