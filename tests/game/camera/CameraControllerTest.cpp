#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraController.h"

namespace Generic {
namespace {

// Walks its object a step along +x and up every frame, in the update phase.
class Walker : public engine::Behaviour {
 protected:
  void update() override { transform().translate({0.25f, 0.1f, -0.05f}, false); }
};

// The game's view: the camera 26.6 behind the character on x and 34 up.
class Follow : public ::testing::Test {
 protected:
  void SetUp() override {
    character = &world.createObject("Player");
    character->transform().setPosition({-4, 0, 0});
    engine::GameObject& eye = world.createObject("MainCamera");
    eye.transform().setPosition({-30.6f, 34, 0});
    follow = eye.addComponent<CameraController>();
    follow->target = &character->transform();
    follow->DefaultPos = {-30.6f, 34, 0};
  }
  void step() { world.step(engine::Time::kHeadlessStep); }
  engine::Vec3 eyeAt() const { return follow->transform().position(); }
  engine::Vec3 expectedFor(engine::Vec3 target) const { return {target.x - 26.6f, 34, target.z}; }
  static bool near(engine::Vec3 a, engine::Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

  engine::World world;
  engine::GameObject* character = nullptr;
  CameraController* follow = nullptr;
};

TEST_F(Follow, KeepsTheGroundOffsetAndItsOwnHeightAfterEveryKindOfMoveOfTheFrame) {
  step();
  EXPECT_TRUE(near(follow->offset, {-26.6f, 34, 0}));
  EXPECT_TRUE(follow->IsFollow);
  EXPECT_EQ(follow->myTrans.get(), &follow->transform());
  // Moved in the update phase by a behaviour, and in the tween phase by a tween.
  character->addComponent<Walker>();
  engine::TweenSystem::of(world).moveZ(character->transform(), 6, 1.0);
  for (int frame = 0; frame < 90; ++frame) {
    step();
    const engine::Vec3 target = character->transform().position();
    ASSERT_TRUE(near(eyeAt(), expectedFor(target)))
        << "frame " << frame << ": the camera lags its target at z " << target.z;
  }
  EXPECT_GT(character->transform().position().y, 5) << "the target climbed; the camera did not";
  // A target destroyed while followed (it goes at the end of the frame) leaves the camera where it was.
  world.destroy(*character);
  step();
  const engine::Vec3 last = eyeAt();
  step();
  EXPECT_EQ(eyeAt(), last);
}

TEST_F(Follow, WhenNotFollowingTheCameraGlidesToItsDefaultPlaceUntilToldToFollowAgain) {
  follow->DefaultPos = {-30, 40, 10};
  step();
  follow->IsFollow = false;
  for (int frame = 0; frame < 30; ++frame) step();
  const engine::Vec3 halfway = eyeAt();
  EXPECT_GT(halfway.z, 4) << "about halfway along a linear one-second glide";
  EXPECT_LT(halfway.z, 6);
  for (int frame = 0; frame < 40; ++frame) step();
  EXPECT_TRUE(near(eyeAt(), {-30, 40, 10}));
  EXPECT_TRUE(follow->callMethod("OnCom"));
  character->transform().setPosition({2, 0, 3});
  step();
  EXPECT_TRUE(near(eyeAt(), expectedFor({2, 0, 3})));
}

TEST_F(Follow, WithoutATargetItOnlyGlides) {
  follow->target = nullptr;
  follow->DefaultPos = {1, 2, 3};
  for (int frame = 0; frame < 70; ++frame) step();
  EXPECT_TRUE(near(eyeAt(), {1, 2, 3}));
  EXPECT_EQ(follow->offset, engine::Vec3(0));
}

}  // namespace
}  // namespace Generic
