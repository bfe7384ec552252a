/*
 * Moves the scene's one celebration to a newly opened object, plays its active bursts there and
 * tweens the object's scale up to full size. Running pops are remembered with their final sizes,
 * so that repeating one does not shrink its object for good.
 */
#include "game/interface/PurchaseCelebration.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace Generic {

void PurchaseCelebration::Celebrate(engine::World& world, engine::GameObject& opened) {
  if (PurchaseCelebration* party = world.findObjectOfType<PurchaseCelebration>())
    party->CelebrateHere(opened);
}

void PurchaseCelebration::CelebrateHere(engine::GameObject& opened) {
  engine::Transform& spot = opened.transform();
  transform().setPosition(spot.position() + engine::Vec3(0.0f, burstHeight, 0.0f));
  for (const engine::Ref<engine::ParticleEmitter>& burst : bursts)
    if (engine::ParticleEmitter* emitter = burst.get(); emitter && emitter->isActiveAndEnabled())
      emitter->play();

  engine::TweenSystem& tweens = engine::TweenSystem::of(world());
  // Finished pops go first, so the search below cannot return an old size for an object that has
  // since been resized.
  std::erase_if(pops_, [&tweens](const Pop& pop) { return !pop.object || !tweens.isRunning(pop.tween); });
  auto running = std::find_if(pops_.begin(), pops_.end(),
                              [&opened](const Pop& pop) { return pop.object.get() == &opened; });
  // During a pop the local scale is only a passing value, so the recorded size is used instead.
  const engine::Vec3 size = running != pops_.end() ? running->size : spot.localScale();
  if (running != pops_.end()) {
    // Two tweens left running would both write the same scale.
    tweens.cancel(running->tween);
    pops_.erase(running);
  }
  spot.setLocalScale(size * std::clamp(popFrom, 0.05f, 1.0f));
  const int tween = tweens.scale(spot, size, std::max(0.01f, popSeconds)).ease(engine::Ease::OutBack).id();
  pops_.push_back(Pop{engine::Ref<engine::GameObject>(&opened), size, tween});
}

void PurchaseCelebration::describe(engine::TypeDescriber<PurchaseCelebration>& d) {
  d.field("bursts", &PurchaseCelebration::bursts)
      .field("popFrom", &PurchaseCelebration::popFrom)
      .field("popSeconds", &PurchaseCelebration::popSeconds)
      .field("burstHeight", &PurchaseCelebration::burstHeight);
}

WOOLWOOD_COMPONENT(PurchaseCelebration)

}  // namespace Generic
