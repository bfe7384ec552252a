#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// A small particle effect: particles leave the object's position in a cone about its up axis, fly
// in world space (so a moving emitter leaves a trail), fall with `gravity`, fade out and expire after
// `lifetime`. The particles are scene data: the renderer draws particles() as camera-facing quads.
//
// Playing: `burst` particles at once, then `rate` per second; a looping emitter goes on until
// stop(), a non-looping one emits for `duration` seconds. stop() ends the emission and lets the
// particles in the air finish; clear() removes them. Switching the object off hides the effect
// (particles removed); switching it on plays again when playOnAwake is set. Simulated in game time
// by ParticleSimulation, after tweens and animation.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color colour;
  };

  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;
  float rate = 10.0f;
  int burst = 0;
  float lifetime = 1.0f;
  float speed = 2.0f;
  float size = 0.2f;
  Color colour;
  float spreadDegrees = 25.0f;  // half-angle of the cone
  float gravity = 0.0f;         // downward acceleration, units per second squared
  bool fadeOut = true;          // alpha falls to 0 over a particle's life
  int maxParticles = 500;

  ParticleEmitter() = default;
  // A copy takes the designer values, not the particles in the air.
  ParticleEmitter(const ParticleEmitter& other);

  static void describe(TypeDescriber<ParticleEmitter>& d) {
    d.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("size", &ParticleEmitter::size)
        .field("colour", &ParticleEmitter::colour)
        .field("spreadDegrees", &ParticleEmitter::spreadDegrees)
        .field("gravity", &ParticleEmitter::gravity)
        .field("fadeOut", &ParticleEmitter::fadeOut)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .method("Play", &ParticleEmitter::play)
        .method("Stop", &ParticleEmitter::stop)
        .method("Clear", &ParticleEmitter::clear);
  }

  // Starts (or restarts) the emission; ignored with a warning while inactive or disabled.
  void play();
  void stop();
  void clear();
  // Emits `count` particles now (within maxParticles), playing or not.
  void emit(int count);

  // From play() until stop(); a non-looping emitter also stops by itself once its duration has
  // passed and its last particle has expired.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or with particles still in the air.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // One step of `dt` game seconds (called by ParticleSimulation).
  void simulate(float dt);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 randomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float emittedFor_ = 0;       // seconds of emission since play()
  float emitAccumulator_ = 0;  // fractional particles owed by the rate
  std::minstd_rand random_{12345u};
};

}  // namespace engine
