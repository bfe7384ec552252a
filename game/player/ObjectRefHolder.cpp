/*
 * Lets the items of a heap fall for a moment, then fixes them where they lie, and can lay them out
 * again from a template. Switching the heap on starts the wait that ends in FreezeObjects, while
 * RestoreFrom only resets the items and starts no wait itself.
 */
#include "game/player/ObjectRefHolder.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Generic {

engine::Routine ObjectRefHolder::settleThenFreeze() {
  co_await engine::WaitForSeconds{kSettleSeconds};
  FreezeObjects();
}

// Destroyed items are skipped, and freezing twice changes nothing more.
void ObjectRefHolder::FreezeObjects() {
  for (engine::Ref<engine::GameObject>& object : objects) {
    engine::GameObject* item = object.get();
    if (!item) continue;
    if (auto* body = item->getComponent<engine::RigidBody>()) body->isKinematic = true;
    if (auto* collider = item->getComponent<engine::Collider>()) collider->isTrigger = true;
  }
}

// Items are paired by index, so both lists must keep the same order; with 5 items here and 4 in
// the template, the fifth is left as it is.
void ObjectRefHolder::RestoreFrom(const ObjectRefHolder& original) {
  const std::size_t count = std::min(objects.size(), original.objects.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* item = objects[i].get();
    const engine::GameObject* model = original.objects[i].get();
    if (!item || !model) continue;
    engine::Transform& place = item->transform();
    place.setLocalPosition(model->transform().localPosition());
    place.setLocalRotation(model->transform().localRotation());
    place.setLocalScale(model->transform().localScale());
    auto* body = item->getComponent<engine::RigidBody>();
    const auto* modelBody = model->getComponent<engine::RigidBody>();
    if (body && modelBody) {
      body->isKinematic = modelBody->isKinematic;
      body->velocity = modelBody->velocity;
    }
    auto* collider = item->getComponent<engine::Collider>();
    const auto* modelCollider = model->getComponent<engine::Collider>();
    if (collider && modelCollider) collider->isTrigger = modelCollider->isTrigger;
    // Copies the item's own switch, which holds even while the template's root is inactive. It
    // comes last, so an item is in place before it shows.
    item->setActive(model->activeSelf());
  }
}

void ObjectRefHolder::describe(engine::TypeDescriber<ObjectRefHolder>& d) {
  d.field("objects", &ObjectRefHolder::objects).method("FreezeObjects", &ObjectRefHolder::FreezeObjects);
}

WOOLWOOD_COMPONENT(ObjectRefHolder)

}  // namespace Generic
