/*
 * Looks for an NpcMovement on the object that owns the entering collider and destroys that whole
 * object when it has one.
 */
#include "game/workshop/customers/EndPoint.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/customers/NpcMovement.h"

namespace workshop {

void EndPoint::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.getComponent<NpcMovement>()) world().destroy(object);
}

WOOLWOOD_COMPONENT(EndPoint)

}  // namespace workshop
