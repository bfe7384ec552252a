/*
 * Steps a small world one frame after each move of the eye and reads the label's axes, then flips
 * pointer input through a static call and reads the result back from that world's dispatcher.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/view/Camera.h"
#include "game/camera/EventSystemUtility.h"
#include "game/camera/LookAtCamera.h"

namespace Generic {
namespace {

TEST(LookAtCamera, FacesTheMainCameraWhereverItGoesWithWorldUpKept) {
  engine::World world;
  engine::GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.addComponent<engine::Camera>();
  engine::GameObject& label = world.createObject("Label");
  label.transform().setPosition({2, 1, 0});
  label.addComponent<LookAtCamera>();
  // The two places differ in side, height and distance, so a rotation left over from the first
  // pass fails the second.
  for (const engine::Vec3 at : {engine::Vec3(-20, 30, 0), engine::Vec3(5, 10, 15)}) {
    eye.transform().setPosition(at);
    world.step(engine::Time::kHeadlessStep);
    const engine::Vec3 toEye = glm::normalize(at - label.transform().position());
    // Both vectors have length one, so a dot product of 1 means the label's forward points at the
    // eye and not away from it.
    EXPECT_NEAR(glm::dot(label.transform().forward(), toEye), 1.0f, 1e-5f);
    EXPECT_NEAR(label.transform().right().y, 0.0f, 1e-5f) << "no roll";
  }
}

TEST(EventSystemUtility, SwitchesTheRunningWorldsPointerInput) {
  engine::World world;
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(world);
  EventSystemUtility::SetActiveInput(false);
  EXPECT_FALSE(dispatcher.enabled());
  EventSystemUtility::SetActiveInput(true);
  EXPECT_TRUE(dispatcher.enabled());
}

}  // namespace
}  // namespace Generic
