/*
 * Checks that the camera's three ways of relating world and screen agree, and which camera a world
 * picks as its main one. Rays are first compared with angles worked out by hand. They are then fed
 * back through worldToScreenPoint, which in turn is the reference for the projection and view
 * matrices. Pixels count from the top left with y downwards, and an unrotated camera looks along
 * +Z. Each test starts with an empty world of its own.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/view/Camera.h"

namespace engine::testing {
namespace {

// Portrait, with a width to height ratio of 0.5625, so a mix-up of the two axes shows in the
// numbers.
constexpr Vec2 kScreen{540, 960};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // The world owns the object and the object owns the camera, so the reference is good while the
  // fixture lives. Each call adds another object.
  Camera& makeCamera(Vec3 position, Vec3 eulerDegrees) {
    GameObject& object = world.createObject("Eye");
    object.transform().setPosition(position);
    object.transform().setEulerAngles(eulerDegrees);
    return *object.addComponent<Camera>();
  }
  World world;
};

TEST_F(CameraTest, RaysThroughTheCentreAndEdgesFollowTheFieldOfView) {
  Camera& camera = makeCamera({0, 0, 0}, {0, 0, 0});
  const Ray centre = camera.screenToWorldRay(kScreen * 0.5f, kScreen);
  expectNear(centre.direction, {0, 0, 1});
  expectNear(centre.origin, {0, 0, camera.nearClip});

  // The field of view is the full vertical angle in degrees, so half of it lies between the view
  // axis and the top edge.
  const float halfAngle = glm::radians(camera.fieldOfView * 0.5f);
  const Ray top = camera.screenToWorldRay({kScreen.x * 0.5f, 0}, kScreen);
  expectNear(top.direction, {0, std::sin(halfAngle), std::cos(halfAngle)});
  const Ray bottom = camera.screenToWorldRay({kScreen.x * 0.5f, kScreen.y}, kScreen);
  EXPECT_NEAR(bottom.direction.y, -std::sin(halfAngle), 1e-4f);

  // The left edge of the screen shows the camera's -X side (its right is +X).
  const Ray left = camera.screenToWorldRay({0, kScreen.y * 0.5f}, kScreen);
  // The ratio scales the tangent, not the angle. With a 60 degree field of view, tan 30 * 0.5625 =
  // 0.325 gives about 18 degrees, where scaling the angle itself would give 16.9.
  const float horizontal = std::atan(std::tan(halfAngle) * kScreen.x / kScreen.y);
  expectNear(left.direction, {-std::sin(horizontal), 0, std::cos(horizontal)});
}

TEST_F(CameraTest, PointsAlongAPixelsRayProjectBackToThatPixel) {
  Camera& camera = makeCamera({2, 9, -7}, {50, -20, 0});
  camera.fieldOfView = 35;
  for (Vec2 pixel : {Vec2(0, 0), Vec2(540, 960), Vec2(100, 800), Vec2(270, 480), Vec2(500, 30)}) {
    SCOPED_TRACE(::testing::Message() << pixel.x << "," << pixel.y);
    const Ray ray = camera.screenToWorldRay(pixel, kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Any point in front on the ray should land on the same pixel, and the distance of 12 is just
    // one choice.
    const Vec3 screen = camera.worldToScreenPoint(ray.pointAt(12), kScreen);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    EXPECT_GT(screen.z, 0);
  }
  // The z of a screen point is signed depth, so callers can tell points behind the eye by its
  // sign.
  EXPECT_LT(
      camera.worldToScreenPoint(camera.transform().position() - camera.transform().forward(), kScreen).z, 0)
      << "a point behind the eye";
}

TEST_F(CameraTest, DrawingMatricesPutAPointAtTheSamePixelAsWorldToScreen) {
  Camera& camera = makeCamera({-3, 6, -10}, {30, 15, 0});
  // Matrices apply from right to left: world to eye first, then eye to clip space.
  const glm::mat4 clipFromWorld = camera.projectionMatrix(kScreen.x / kScreen.y) * camera.viewMatrix();
  for (Vec3 point : {Vec3(0, 0, 0), Vec3(3, 1, 2), Vec3(-2, 0.5f, 5), Vec3(1, 4, -1)}) {
    SCOPED_TRACE(::testing::Message() << point.x << "," << point.y << "," << point.z);
    const glm::vec4 clip = clipFromWorld * glm::vec4(point, 1);
    // Dividing by w is only meaningful in front of the eye, so a bad value ends the test here.
    ASSERT_GT(clip.w, 0);
    // OpenGL's window y grows upwards; screen points grow downwards.
    const Vec2 drawn((clip.x / clip.w + 1) * 0.5f * kScreen.x, (1 - clip.y / clip.w) * 0.5f * kScreen.y);
    const Vec3 expected = camera.worldToScreenPoint(point, kScreen);
    EXPECT_NEAR(drawn.x, expected.x, 1e-2f);
    EXPECT_NEAR(drawn.y, expected.y, 1e-2f);
    EXPECT_NEAR(clip.w, expected.z, 1e-3f) << "eye depth";
  }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsInactiveOnes) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& first = makeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(world), &first);
  Camera& tagged = makeCamera({0, 0, 0}, {0, 0, 0});
  tagged.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(world), &tagged);
  // The tag gives no preference to an inactive object, so the choice falls back to the untagged
  // camera. Disabling that component as well leaves none.
  tagged.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(world), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace engine::testing
