// Particle emitters: emission by burst and rate, expiry, stop and hide, direction, and the cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {
namespace {

// Drives particle emitters through whole lifetimes in fixed 1/60 s frames and checks counts,
// states and motion. The fixture owns the world, run() steps it, and emitter() returns an emitter
// that has not started, so a test sets its fields and then calls play(). Expected numbers follow
// from frames: 30 of them make half a second. Tests that need the default start on awake, or a
// copy, create their object directly.
constexpr double kFrame = 1.0 / 60;

class Particles : public ::testing::Test {
 protected:
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // An emitter that waits for play(), so each test sets it up first.
  ParticleEmitter& emitter(const std::string& name = "Leaves") {
    GameObject& object = world.createObject(name);
    // The object is inactive while the component is added, so playOnAwake can be cleared before
    // activation would start the effect.
    object.setActive(false);
    auto* e = object.addComponent<ParticleEmitter>();
    e->playOnAwake = false;
    object.setActive(true);
    return *e;
  }
  World world;
};

TEST_F(Particles, BurstAppearsAtOnceAndExpiresAfterItsLifetime) {
  ParticleEmitter& e = emitter();
  e.loop = false;
  e.duration = 0.1f;
  e.rate = 0;
  e.burst = 12;
  e.lifetime = 0.5f;
  e.play();
  EXPECT_EQ(e.particleCount(), 12u);
  EXPECT_TRUE(e.isPlaying());
  // 29 frames are 0.483 s, just short of the 0.5 s lifetime; the next frame reaches it. Emission
  // itself ended long before, at 0.1 s.
  run(29);
  EXPECT_EQ(e.particleCount(), 12u);
  EXPECT_TRUE(e.isPlaying()) << "a non-looping effect plays until its last particle is gone";
  run(1);
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_FALSE(e.isAlive());
}

TEST_F(Particles, RateKeepsASteadyCloudAndStopLetsItFade) {
  ParticleEmitter& e = emitter();
  e.rate = 30;
  e.lifetime = 0.5f;
  e.play();
  run(60);
  EXPECT_NEAR(static_cast<double>(e.particleCount()), 15.0, 1.0) << "rate x lifetime in the air";
  e.stop();
  EXPECT_FALSE(e.isPlaying());
  EXPECT_FALSE(e.isEmitting());
  EXPECT_TRUE(e.isAlive()) << "the particles in the air finish their lives";
  const std::size_t before = e.particleCount();
  run(1);
  EXPECT_LE(e.particleCount(), before) << "no new particles after stop";
  run(30);
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isAlive());
}

TEST_F(Particles, NonLoopingEmitterEmitsForItsDuration) {
  ParticleEmitter& e = emitter();
  e.loop = false;
  e.duration = 0.5f;
  e.rate = 20;
  e.lifetime = 10;
  e.play();
  run(30);
  EXPECT_FALSE(e.isEmitting());
  run(60);
  EXPECT_EQ(e.particleCount(), 10u) << "20 per second for 0.5 s, and nothing after";
  EXPECT_TRUE(e.isPlaying());
}

TEST_F(Particles, ParticlesFlyInTheConeFallAndFade) {
  ParticleEmitter& e = emitter();
  e.transform().setPosition(Vec3(1, 2, 3));
  // Particles leave along the emitter's local up axis, so the cone's centre is +x and angles below
  // are measured against it.
  e.transform().setEulerAngles(Vec3(0, 0, -90));  // up turned to +x
  e.rate = 0;
  e.burst = 50;
  e.speed = 4;
  e.spreadDegrees = 20;
  e.gravity = 10;
  e.lifetime = 1;
  e.colour = {1, 0.5f, 0, 0.8f};
  e.play();
  for (const auto& p : e.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), Vec3(1, 0, 0))));
    EXPECT_LE(angle, 20.0f + 1e-3f);
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
  }
  // Each particle starts with its own direction in the cone, so the fall is checked against this
  // one's starting velocity: 10 * 0.5 s = 5.
  const float startY = e.particles()[0].velocity.y;
  e.transform().setPosition(Vec3(100, 0, 0));
  run(30);
  const auto& p = e.particles()[0];
  EXPECT_NEAR(p.velocity.y, startY - 5.0f, 1e-3f) << "half a second of gravity";
  // At speed 4 a particle gets at most 2 units from x = 1 in half a second; following the emitter
  // would put it near 100.
  EXPECT_LT(p.position.x, 10.0f) << "particles fly in world space, not with their emitter";
  // Alpha fades in proportion to age: 0.8 * (1 - 0.5) = 0.4, while red stays as set.
  EXPECT_NEAR(p.colour.a, 0.4f, 0.02f) << "half way through its life";
  EXPECT_EQ(p.colour.r, 1.0f);
}

TEST_F(Particles, HidingTheObjectHidesTheEffectAndShowingPlaysAgain) {
  GameObject& object = world.createObject("Dust");
  auto* e = object.addComponent<ParticleEmitter>();
  e->burst = 5;
  EXPECT_TRUE(e->isPlaying()) << "plays on awake by default";
  object.setActive(false);
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_FALSE(e->isPlaying());
  // Deactivation also takes the emitter out of the world's simulation, not just its particles.
  EXPECT_EQ(ParticleSimulation::of(world).emitterCount(), 0u);
  object.setActive(true);
  EXPECT_TRUE(e->isPlaying());
  EXPECT_EQ(e->particleCount(), 5u);
}

TEST_F(Particles, FrozenWhileGameTimeStands) {
  ParticleEmitter& e = emitter();
  e.burst = 3;
  e.rate = 100;
  e.play();
  // The burst came from play() itself, so it exists without game time passing; a rate of 100 would
  // otherwise add about 100 in these 60 frames.
  world.time().setTimeScale(0);
  run(60);
  EXPECT_EQ(e.particleCount(), 3u);
  EXPECT_EQ(e.particles()[0].age, 0.0f);
}

TEST_F(Particles, CapAndRefusalsAndClones) {
  LogCapture log;
  ParticleEmitter& e = emitter();
  e.maxParticles = 8;
  e.burst = 20;
  e.play();
  // The burst of 20 is cut to the cap, and later emission may not push past it.
  EXPECT_EQ(e.particleCount(), 8u);
  run(10);
  EXPECT_EQ(e.particleCount(), 8u);

  GameObject& copy = world.instantiate(e.gameObject());
  auto* c = copy.getComponent<ParticleEmitter>();
  EXPECT_EQ(c->particleCount(), 0u) << "a copy takes settings, not particles";
  EXPECT_EQ(c->maxParticles, 8);

  e.setEnabled(false);
  e.play();
  EXPECT_FALSE(e.isPlaying());
  EXPECT_TRUE(log.contains("ParticleEmitter on 'Leaves': cannot play while disabled or inactive"));
}

}  // namespace
}  // namespace engine
