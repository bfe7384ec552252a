#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class ParticleEmitter;

// Moves every active particle emitter on by the frame's game time, in the animation phase (after
// tweens, so an emitter carried by a tween emits from where it is now). Inactive emitters cost
// nothing.
class ParticleSimulation : public WorldSystem {
 public:
  static ParticleSimulation& of(World& world);

  void add(ParticleEmitter& emitter);
  void remove(ParticleEmitter& emitter);
  std::size_t emitterCount() const;

  void animation(World& world) override;

 private:
  std::vector<ParticleEmitter*> emitters_;  // null slots are compacted after each pass
  bool holes_ = false;
};

}  // namespace engine
