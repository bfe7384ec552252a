/*
 * Lets a customer pay once it enters the trigger with its order complete; other objects and
 * customers with unfinished orders pass through without effect.
 */
#include "game/workshop/customers/TransictionComplete.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/workshop/customers/NpcMovement.h"

namespace workshop {

void TransictionComplete::onTriggerEnter(engine::Collider& other) {
  NpcMovement* customer = other.gameObject().getComponent<NpcMovement>();
  if (!customer || !customer->orderComplete) return;
  engine::Log::info("enter");
  customer->setCanTracscition(true);
}

WOOLWOOD_COMPONENT(TransictionComplete)

}  // namespace workshop
