// The character mover: sliding along solid shapes, what never blocks it, floor and tops, velocity.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

Quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)); }

class Mover : public ::testing::Test {
 protected:
  void SetUp() override {
    PhysicsSystem::of(world);
    hero = world.createObject("Hero").addComponent<CharacterMover>();  // radius 0.5, height 2
    world.step(kFrame);
  }
  GameObject& solid(const char* name, Vec3 position, Quat rotation = identityRotation()) {
    GameObject& object = world.createObject(name);
    object.transform().setPositionAndRotation(position, rotation);
    return object;
  }
  BoxCollider& wall(Vec3 position, Vec3 size, Quat rotation = identityRotation()) {
    auto* box = solid("Wall", position, rotation).addComponent<BoxCollider>();
    box->size = size;
    return *box;
  }
  // Moves by `step` once a frame for `frames` frames; the last frame's displacement.
  Vec3 walk(Vec3 step, int frames) {
    Vec3 last(0.0f);
    for (int i = 0; i < frames; ++i) {
      world.step(kFrame);
      const Vec3 before = position();
      hero->move(step);
      last = position() - before;
    }
    return last;
  }
  Vec3 position() const { return hero->transform().position(); }

  World world;
  CharacterMover* hero = nullptr;
};

struct WallCase {
  const char* what;
  Quat rotation;  // of the wall
  Vec3 walk;      // per frame
};

class MoverWalls : public Mover, public ::testing::WithParamInterface<WallCase> {};

// A flat wall 2 units ahead along its normal; walking into it at a slant keeps exactly the part of
// each step that runs along the wall and never enters it.
TEST_P(MoverWalls, WalkingIntoAWallAtASlantKeepsThePartAlongIt) {
  const WallCase& c = GetParam();
  const Vec3 normal = c.rotation * Vec3(-1.0f, 0.0f, 0.0f);  // the wall's face, towards the hero
  const Vec3 face = -normal * 2.0f;
  wall(face - normal * 0.5f, Vec3(1.0f, 3.0f, 40.0f), c.rotation);

  const Vec3 last = walk(c.walk, 120);
  const Vec3 along = c.walk - normal * glm::dot(c.walk, normal);
  EXPECT_NEAR(glm::dot(position() - face, normal), 0.5f, 1e-3f) << c.what << ": touching, not inside";
  EXPECT_NEAR(glm::length(last - along), 0.0f, 1e-4f) << c.what << ": the along-wall part is kept";
  EXPECT_NEAR(position().y, 0.0f, 1e-6f);
  const Vec3 velocity = hero->velocity();
  EXPECT_NEAR(glm::length(velocity - along / static_cast<float>(kFrame)), 0.0f, 1e-2f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoverWalls,
    ::testing::Values(WallCase{"square wall, diagonal walk", identityRotation(), Vec3(0.05f, 0.0f, 0.05f)},
                      WallCase{"turned wall, straight walk", yaw(40.0f), Vec3(0.05f, 0.0f, 0.0f)},
                      WallCase{"turned wall, slanted walk", yaw(-30.0f), Vec3(0.04f, 0.0f, -0.03f)}));

TEST_F(Mover, RoundShapesStopTheCharacterAtTheSumOfTheRadii) {
  solid("Post", Vec3(4.0f, 1.0f, 0.0f)).addComponent<SphereCollider>()->radius = 0.5f;
  auto* pillar = solid("Pillar", Vec3(0.0f, 0.0f, 4.0f)).addComponent<CapsuleCollider>();
  pillar->radius = 0.3f;
  pillar->height = 4.0f;
  walk(Vec3(0.1f, 0.0f, 0.0f), 60);
  EXPECT_NEAR(position().x, 3.0f, 1e-3f);
  hero->transform().setPosition(Vec3(0.0f));  // direct writes take effect at once
  walk(Vec3(0.0f, 0.0f, 0.1f), 60);
  EXPECT_NEAR(position().z, 3.2f, 1e-3f);
  EXPECT_NEAR(position().x, 0.0f, 1e-4f);
}

TEST_F(Mover, AFastMoveDoesNotPassThroughAThinWall) {
  wall(Vec3(2.0f, 1.0f, 0.0f), Vec3(0.1f, 2.0f, 10.0f));
  world.step(kFrame);
  hero->move(Vec3(10.0f, 0.0f, 0.0f));
  EXPECT_NEAR(position().x, 2.0f - 0.05f - 0.5f, 1e-3f);
}

TEST_F(Mover, TriggersCarriedItemsAndSwitchedOffCollidersNeverBlock) {
  BoxCollider& zone = wall(Vec3(2.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 10.0f));
  zone.isTrigger = true;
  wall(Vec3(4.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 10.0f)).setEnabled(false);
  GameObject& item = world.createObject("Item", &hero->transform());
  item.transform().setLocalPosition(Vec3(0.6f, 1.0f, 0.0f));
  item.addComponent<SphereCollider>()->radius = 0.4f;
  walk(Vec3(0.1f, 0.0f, 0.0f), 60);
  EXPECT_NEAR(position().x, 6.0f, 1e-3f);
}

TEST_F(Mover, NeverSinksBelowTheFloorOrIntoATopItStandsOn) {
  walk(Vec3(0.0f, -0.2f, 0.0f), 5);
  EXPECT_EQ(position().y, 0.0f);
  EXPECT_TRUE(hero->isGrounded());

  walk(Vec3(0.0f, 0.5f, 0.0f), 1);
  EXPECT_NEAR(position().y, 0.5f, 1e-6f);
  EXPECT_FALSE(hero->isGrounded()) << "no gravity: up is where the caller put it";

  // A low crate (top at 0.4) under the character: it stands on it and walks over it.
  wall(Vec3(0.0f, 0.2f, 0.0f), Vec3(3.0f, 0.4f, 3.0f));
  walk(Vec3(0.0f, -0.3f, 0.0f), 2);
  EXPECT_NEAR(position().y, 0.4f, 1e-5f);
  EXPECT_TRUE(hero->isGrounded());
  walk(Vec3(0.1f, 0.0f, 0.0f), 10);
  EXPECT_NEAR(position().x, 1.0f, 1e-4f) << "a top under the feet does not block";
}

TEST_F(Mover, VelocityIsTheLastMoveOverTheFramesGameTime) {
  world.step(kFrame);
  hero->move(Vec3(0.1f, 0.0f, -0.05f));
  EXPECT_NEAR(hero->velocity().x, 6.0f, 1e-3f);
  EXPECT_NEAR(hero->velocity().z, -3.0f, 1e-3f);

  world.time().setTimeScale(0.5);
  world.step(kFrame);  // half the game time: the same move is twice as fast
  hero->move(Vec3(0.1f, 0.0f, 0.0f));
  EXPECT_NEAR(hero->velocity().x, 12.0f, 1e-3f);

  world.time().setTimeScale(0);
  world.step(kFrame);
  hero->move(Vec3(0.1f, 0.0f, 0.0f));
  EXPECT_EQ(hero->velocity(), Vec3(0.0f)) << "a paused frame has no speed";
}

}  // namespace
}  // namespace engine
