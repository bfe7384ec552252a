#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/view/Camera.h"
#include "game/camera/PanZoom.h"
#include "game/input/TouchScript.h"

namespace Generic {
namespace {

class Pinch : public ::testing::Test {
 protected:
  void SetUp() override {
    input.setScreenSize({500, 1000});
    camera = world.createObject("MainCamera").addComponent<engine::Camera>();
    camera->fieldOfView = 24.5f;
    touch = world.createObject("TouchArea").addComponent<TouchScript>();
    zoom = world.createObject("Zoom").addComponent<PanZoom>();
    zoom->_cam = camera;
    zoom->ZoomSpeed = 2;
    step();
  }
  void step() { world.step(engine::Time::kHeadlessStep); }
  // Two fingers down 100 pixels apart, level, around (250, 500).
  void twoFingers() {
    input.pointerDown(0, {200, 500});
    input.pointerDown(1, {300, 500});
    step();
  }
  // Moves the second finger so the spread changes by `by` pixels, one frame.
  void spread(float by) {
    spreadNow += by;
    input.pointerMove(1, {200 + spreadNow, 500});
    step();
  }

  engine::World world;
  engine::Input& input = engine::Input::of(world);
  engine::Camera* camera = nullptr;
  TouchScript* touch = nullptr;
  PanZoom* zoom = nullptr;
  float spreadNow = 100;
};

TEST_F(Pinch, TheFieldOfViewChangesByTheSpreadChangeEveryFrame) {
  twoFingers();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 24.5f) << "fingers that just landed have not moved";
  spread(50);  // 50 px x 0.01 x 2
  EXPECT_FLOAT_EQ(camera->fieldOfView, 23.5f);
  step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 23.5f) << "still fingers, no change";
  spread(-25);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 24.0f);
}

TEST_F(Pinch, NeverLeavesTheZoomRange) {
  twoFingers();
  for (int i = 0; i < 10; ++i) spread(80);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 15);
  spread(-900);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  // A view set outside the range by something else comes back in at the first pinch step.
  camera->fieldOfView = 40;
  spread(0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST_F(Pinch, OneOrThreeFingersDoNotZoom) {
  input.pointerDown(0, {200, 500});
  step();
  input.pointerMove(0, {400, 700});
  step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 24.5f);
  input.pointerDown(1, {300, 500});
  input.pointerDown(2, {100, 100});
  step();
  input.pointerMove(1, {450, 500});
  step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 24.5f);
}

TEST_F(Pinch, SpreadingDriftsTheCameraInItsOwnPlaneTowardsThePointer) {
  zoom->moveSpeed = 6;
  camera->transform().setEulerAngles({0, 90, 0});  // its right is world -z, its up world +y
  twoFingers();
  const engine::Vec3 from = camera->transform().position();
  spread(50);  // the pointer was last at the second finger, (350, 500) of 500 x 1000
  const float frame = static_cast<float>(engine::Time::kHeadlessStep) * 6;
  const engine::Vec3 moved = camera->transform().position() - from;
  EXPECT_TRUE(glm::all(glm::epsilonEqual(moved, engine::Vec3(0, 0.5f * frame, -0.7f * frame), 1e-5f)));
  const engine::Vec3 beforePinchIn = camera->transform().position();
  spread(-50);
  EXPECT_EQ(camera->transform().position(), beforePinchIn) << "pinching in does not drift";
}

}  // namespace
}  // namespace Generic
