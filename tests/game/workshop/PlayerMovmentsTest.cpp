/*
 * Checks how the movement component turns stick axes into walking, facing and the animator's
 * Speed. Cases set virtual axes, step a fresh site and compare the character's transform with the
 * distance its speed should give. The axes keep their values between steps, so one push lasts
 * until the next.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/math/Types.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

void push(WorkshopSite& s, float h, float v) {
  engine::Input& input = engine::Input::of(s.world);
  input.setVirtualAxis("Horizontal", h);
  input.setVirtualAxis("Vertical", v);
}

engine::Vec3 at(const WorkshopSite& s) { return s.playerObject->transform().position(); }

TEST(WorkshopWalking, TheStickMovesAgainstItsAxesAtTopSpeed) {
  // Right walks towards world -X and up towards world -Z, at MaxSpeed once pushed halfway.
  struct Case {
    float h, v;
    engine::Vec3 way;
  };
  // At a MaxSpeed of 5, one second covers 5 units. The 0.6 push must cover the same distance, not
  // 3, since it is past halfway.
  const Case cases[] = {{1, 0, {-1, 0, 0}}, {-1, 0, {1, 0, 0}}, {0, 1, {0, 0, -1}}, {0.6f, 0.0f, {-1, 0, 0}}};
  for (const Case& c : cases) {
    WorkshopSite s;
    push(s, c.h, c.v);
    s.stepSeconds(1.0);
    EXPECT_LT(glm::distance(at(s), c.way * 5.0f), 0.15f) << c.h << "," << c.v;
  }
}

TEST(WorkshopWalking, ALightPushKeepsTheLastSpeed) {
  WorkshopSite s;
  s.movement->speed = 1;
  push(s, 0.25f, 0);
  s.stepSeconds(1.0);
  EXPECT_NEAR(at(s).x, -1.0f, 0.05f) << "a quarter push keeps the scene's speed";
  // One step at full push raises the speed from 1 to 5. The start position is read after it, so
  // only the light push is measured.
  push(s, 1, 0);
  s.step(1);
  push(s, 0.25f, 0);
  const float x = at(s).x;
  s.stepSeconds(1.0);
  EXPECT_NEAR(at(s).x - x, -5.0f, 0.1f) << "after one full push every push walks at MaxSpeed";
}

TEST(WorkshopWalking, AFrozenCharacterStandsAndItsSpeedParameterFalls) {
  WorkshopSite s;
  push(s, 1, 0);
  s.stepSeconds(0.5);
  EXPECT_GT(s.animator->getFloat("Speed"), 0.9f);
  // The stick stays pushed, so canMove alone must stop the character.
  s.movement->canMove = false;
  const engine::Vec3 stop = at(s);
  s.stepSeconds(0.5);
  EXPECT_EQ(at(s), stop);
  EXPECT_LT(s.animator->getFloat("Speed"), 0.05f);
}

TEST(WorkshopWalking, ACharacterPlacedAboveTheFloorKeepsItsHeight) {
  WorkshopSite s;
  s.placePlayer({0, 0.5f, 0});
  push(s, 1, 0);
  s.stepSeconds(1.0);
  EXPECT_NEAR(at(s).y, 0.5f, 1e-4f) << "no vertical step is added frame by frame";
}

TEST(WorkshopWalking, TurnsToWalkAndToTheIdleFacingAfterTheLastWoodDrop) {
  WorkshopSite s;
  push(s, 1, 0);
  s.stepSeconds(1.0);
  const engine::Vec3 facing = s.playerObject->transform().forward();
  EXPECT_LT(glm::distance(facing, engine::Vec3(-1, 0, 0)), 0.02f) << "faces the way it walks";
  push(s, 0, 0);
  s.stepSeconds(1.0);
  EXPECT_LT(glm::distance(s.playerObject->transform().forward(), facing), 0.02f)
      << "keeps its facing at rest";
  s.movement->dropWood = true;
  s.stepSeconds(2.0);
  const engine::Quat idle = PlayerMovments::idleFacing();
  // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999 allows
  // about 1.6 degrees of error.
  EXPECT_GT(std::abs(glm::dot(s.playerObject->transform().rotation(), idle)), 0.9999f);
  EXPECT_FALSE(s.movement->dropWood);
}

}  // namespace
}  // namespace workshop
