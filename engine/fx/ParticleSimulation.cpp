#include "engine/fx/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"

namespace engine {

ParticleSimulation& ParticleSimulation::of(World& world) {
  // The first use in a world creates the system; later calls find the same one.
  if (ParticleSimulation* existing = world.system<ParticleSimulation>()) return *existing;
  return world.addSystem<ParticleSimulation>();
}

void ParticleSimulation::add(ParticleEmitter& emitter) {
  // A second entry would step the emitter twice a frame.
  if (std::find(emitters_.begin(), emitters_.end(), &emitter) == emitters_.end())
    emitters_.push_back(&emitter);
}

void ParticleSimulation::remove(ParticleEmitter& emitter) {
  // Emptied, not erased: an emitter may be switched off while the pass runs.
  for (ParticleEmitter*& slot : emitters_)
    if (slot == &emitter) {
      slot = nullptr;
      holes_ = true;
    }
}

std::size_t ParticleSimulation::emitterCount() const {
  return static_cast<std::size_t>(
      std::count_if(emitters_.begin(), emitters_.end(), [](auto* e) { return e; }));
}

void ParticleSimulation::animation(World& world) {
  const auto dt = static_cast<float>(world.time().deltaTime());
  // An emitter with nothing playing and no particle left has nothing to do (most of them, most
  // of the time: the site's emitters wait for a purchase or a harvest).
  for (std::size_t i = 0; i < emitters_.size(); ++i)
    if (ParticleEmitter* emitter = emitters_[i]; emitter && emitter->isAlive()) emitter->simulate(dt);
  if (holes_) {
    std::erase(emitters_, nullptr);
    holes_ = false;
  }
}

}  // namespace engine
