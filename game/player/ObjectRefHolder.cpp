/*
 * Lets a heap's items fall for a moment, then fixes them in place.
 */
#include "game/player/ObjectRefHolder.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Generic {

engine::Routine ObjectRefHolder::settleThenFreeze() {
  co_await engine::WaitForSeconds{kSettleSeconds};
  FreezeObjects();
}

void ObjectRefHolder::FreezeObjects() {
  for (engine::Ref<engine::GameObject>& object : objects) {
    engine::GameObject* item = object.get();
    if (!item) continue;
    // Body and collider are tested separately, so an item with only one of them still gets that
    // half. Both flags are plain assignments, so a second call does no harm.
    if (auto* body = item->getComponent<engine::RigidBody>()) body->isKinematic = true;
    if (auto* collider = item->getComponent<engine::Collider>()) collider->isTrigger = true;
  }
}

void ObjectRefHolder::describe(engine::TypeDescriber<ObjectRefHolder>& d) {
  d.field("objects", &ObjectRefHolder::objects).method("FreezeObjects", &ObjectRefHolder::FreezeObjects);
}

WOOLWOOD_COMPONENT(ObjectRefHolder)

}  // namespace Generic
