// The party when something is bought: confetti over it, and a pop back to its own size.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/services/StandardSystems.h"
#include "game/interface/PurchaseCelebration.h"

namespace Generic {
namespace {

class Celebration : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installStandardSystems(world);
    engine::GameObject& holder = world.createObject("Celebration");
    party = holder.addComponent<PurchaseCelebration>();
    engine::GameObject& gold = world.createObject("Gold", &holder.transform());
    burst = gold.addComponent<engine::ParticleEmitter>();
    // With playing on awake switched off, a playing emitter shows that Celebrate started it.
    burst->playOnAwake = false;
    burst->loop = false;
    burst->burst = 20;
    burst->rate = 0;
    party->bursts.push_back(burst);
    shelf.transform().setPosition({4, 0, -2});
    // A size other than 1 shows whether the pop works relative to the shelf's own scale.
    shelf.transform().setLocalScale({2, 2, 2});
    world.step(1.0 / 60);
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.step(1.0 / 60);
  }
  float scale() const { return shelf.transform().localScale().x; }

  engine::World world;
  PurchaseCelebration* party = nullptr;
  engine::ParticleEmitter* burst = nullptr;
  // Declared after world, which creates it in this initialiser.
  engine::GameObject& shelf = world.createObject("Shelf");
};

TEST_F(Celebration, ConfettiBurstsOverWhatOpenedWhichPopsFromSmallPastItsSizeAndBack) {
  PurchaseCelebration::Celebrate(world, shelf);
  EXPECT_TRUE(burst->isPlaying());
  const engine::Vec3 at = burst->transform().position();
  EXPECT_FLOAT_EQ(at.x, 4);
  // The shelf stands at y 0, so the emitter's height equals burstHeight.
  EXPECT_FLOAT_EQ(at.y, party->burstHeight);
  EXPECT_FLOAT_EQ(at.z, -2);
  EXPECT_FLOAT_EQ(scale(), 2 * party->popFrom);
  float largest = 0;
  // The peak falls somewhere within the second, so the largest value is gathered over 60 frames;
  // more than 2.05 means over 2.5 percent above its size.
  for (int frame = 0; frame < 60; ++frame) {
    world.step(1.0 / 60);
    largest = std::max(largest, scale());
  }
  EXPECT_GT(largest, 2.05f) << "it overshoots a little";
  EXPECT_FLOAT_EQ(scale(), 2) << "and settles at its own size";
}

TEST_F(Celebration, ASecondPurchaseWhileItPopsStillEndsAtItsOwnSize) {
  PurchaseCelebration::Celebrate(world, shelf);
  run(0.1);
  // The pop must still be under way, or the second call would start from rest and prove nothing.
  ASSERT_LT(scale(), 2);
  PurchaseCelebration::Celebrate(world, shelf);
  // Taking the shrunk scale as the resting one would start lower and then settle below 2.
  EXPECT_FLOAT_EQ(scale(), 2 * party->popFrom) << "from its real size, not from the shrunk one";
  run(1);
  EXPECT_FLOAT_EQ(scale(), 2);
}

TEST(CelebrationMissing, ASceneWithoutACelebrationLeavesWhatOpenedAsItIs) {
  engine::World world;
  engine::installStandardSystems(world);
  engine::GameObject& shelf = world.createObject("Shelf");
  // No PurchaseCelebration exists in this world; the call must leave the scale at 1 rather than
  // shrink the shelf with nothing to pop it back.
  PurchaseCelebration::Celebrate(world, shelf);
  world.step(1.0 / 60);
  EXPECT_FLOAT_EQ(shelf.transform().localScale().x, 1);
}

}  // namespace
}  // namespace Generic
