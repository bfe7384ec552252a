#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {
class World;
}

namespace Generic {

// The little party when something is bought: confetti bursts where it opens and what opened pops
// to its size (from `popFrom` of it, overshooting a little, over `popSeconds`). The sound is the
// unlock's own. One in the scene serves every pad; a scene without one celebrates nothing.
class PurchaseCelebration : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleEmitter>> bursts;  // moved to the spot and played
  float popFrom = 0.6f;
  float popSeconds = 0.45f;
  float burstHeight = 0.6f;  // above the opened thing's origin

  // Celebrates `opened` with the scene's celebration, if it has one.
  static void Celebrate(engine::World& world, engine::GameObject& opened);
  void CelebrateHere(engine::GameObject& opened);

  static void describe(engine::TypeDescriber<PurchaseCelebration>& d);

 private:
  // What is popping now: a second purchase while the first pops returns to the same size.
  struct Pop {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 size;
    int tween = 0;
  };
  std::vector<Pop> pops_;
};

}  // namespace Generic
