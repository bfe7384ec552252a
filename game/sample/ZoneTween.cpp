/*
 * Counts and logs each collider that enters and starts a scale tween on the target. Leaving is
 * just logged, so the target keeps its grown size.
 */
#include "game/sample/ZoneTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"

namespace Generic {

void ZoneTween::onTriggerEnter(engine::Collider& other) {
  ++entries;
  engine::Log::info("'" + other.gameObject().name() + "' walked into '" + gameObject().name() + "'");
  if (!target) return;
  // The completion callback runs later, so it captures this reference instead of the zone and
  // checks that the target still exists.
  engine::Ref<engine::Transform> grown = target;
  engine::TweenSystem::of(world())
      .scale(*target, grownScale, seconds)
      .ease(engine::Ease::OutBounce)
      .onComplete([grown] {
        if (grown) engine::Log::info("'" + grown->gameObject().name() + "' has grown");
      });
}

void ZoneTween::onTriggerExit(engine::Collider& other) {
  engine::Log::info("'" + other.gameObject().name() + "' left '" + gameObject().name() + "'");
}

WOOLWOOD_COMPONENT(ZoneTween)

}  // namespace Generic
