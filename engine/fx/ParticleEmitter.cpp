/*
 * Keeps a list of particles that simulate() ages, moves, removes and tops up on each step.
 * Enabling registers the emitter with its world's ParticleSimulation, which drives simulate();
 * disabling empties the list and unregisters. The burst from play() and the steady rate both go
 * through emit(), where the cap is applied.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {

// Playback state and the random generator keep their in-class initial values, so a copy begins
// stopped. A new designer field must be added here too, or copies lose it.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      loop(other.loop),
      duration(other.duration),
      rate(other.rate),
      burst(other.burst),
      lifetime(other.lifetime),
      speed(other.speed),
      size(other.size),
      colour(other.colour),
      spreadDegrees(other.spreadDegrees),
      gravity(other.gravity),
      fadeOut(other.fadeOut),
      maxParticles(other.maxParticles) {}

void ParticleEmitter::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("ParticleEmitter on '" + gameObject().name() + "': cannot play while disabled or inactive");
    return;
  }
  playing_ = true;
  emitting_ = true;
  emittedFor_ = 0;
  emitAccumulator_ = 0;
  emit(burst);
}

void ParticleEmitter::stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleEmitter::clear() { particles_.clear(); }

Vec3 ParticleEmitter::randomDirection() {
  // Uniform over the spherical cap of the cone, about the object's up axis.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // Equal steps in cosine cover equal areas of a sphere, so picking the cosine evenly avoids
  // crowding at the axis. A spread of 0 gives 1, straight up.
  const float cosTheta = 1.0f - unit(random_) * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * 2.0f * std::numbers::pi_v<float>;
  const Vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  return transform().rotation() * local;
}

void ParticleEmitter::emit(int count) {
  const Vec3 origin = transform().position();
  // A negative maximum becomes 0 before the unsigned cast, which would otherwise turn it into a
  // huge cap.
  const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
  for (int i = 0; i < count && particles_.size() < cap; ++i)
    particles_.push_back({origin, randomDirection() * speed, 0.0f, std::max(lifetime, 1e-3f), size, colour});
}

void ParticleEmitter::simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    if (fadeOut) p.colour.a = colour.a * std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Emission follows ageing, so new particles start at age 0 and first move on the next step.
  if (emitting_) {
    float emitTime = dt;
    if (!loop) {
      // With duration 1, 0.9 already emitted and dt 0.25, just the remaining 0.1 s earns
      // particles.
      emitTime = std::min(dt, std::max(0.0f, duration - emittedFor_));
      emittedFor_ += dt;
      if (emittedFor_ >= duration) emitting_ = false;
    }
    emitAccumulator_ += std::max(0.0f, rate) * emitTime;
    // A small tolerance: twenty a second for thirty frames of 1/60 s is a hair under ten in floats.
    const int due = static_cast<int>(emitAccumulator_ + 1e-4f);
    // The fraction carries over: 2.7 owed emits 2 and leaves 0.7. Particles refused by the cap are
    // not owed later.
    emitAccumulator_ -= static_cast<float>(due);
    emit(due);
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::onEnable() {
  ParticleSimulation::of(world()).add(*this);
  if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
  stop();
  clear();
  ParticleSimulation::of(world()).remove(*this);
}

WOOLWOOD_COMPONENT(ParticleEmitter)

}  // namespace engine
