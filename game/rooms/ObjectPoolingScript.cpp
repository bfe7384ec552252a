/*
 * Launches bills from a set of copies made once in awake. StartPooling rebuilds the route, asks
 * GetPooledObject for an inactive copy, shows it and hands it the route; the bill's own
 * CashOnSpend hides it on landing. There is no separate list of free bills: the active state alone
 * tells which are in use.
 */
#include "game/rooms/ObjectPoolingScript.h"

#include "engine/core/World.h"
#include "game/rooms/CashOnSpend.h"

namespace Generic {

namespace {
// Gives null for an unset reference, which CashOnSpend later skips as a missing point.
engine::Transform* transformOf(const engine::Ref<engine::GameObject>& object) {
  return object ? &object->transform() : nullptr;
}
}  // namespace

void ObjectPoolingScript::awake() {
  GenericSingletonClass<ObjectPoolingScript>::awake();
  engine::GameObject* bill = objectToPool.get();
  if (!bill) return;
  for (int i = 0; i < amountToPool; ++i) {
    engine::GameObject& copy = world().instantiate(*bill, &transform());
    // A copy left active would count as in flight in GetPooledObject.
    copy.setActive(false);
    pooledObjects.emplace_back(&copy);
  }
}

void ObjectPoolingScript::StartPooling(engine::GameObject& _unlockObj) {
  UnlockObj = &_unlockObj;
  waypointList.clear();
  waypointList.emplace_back(transformOf(owner));
  waypointList.emplace_back(transformOf(ownerpos2));
  waypointList.emplace_back(transformOf(ownerPos3));
  waypointList.emplace_back(&_unlockObj.transform());
  engine::GameObject* bill = GetPooledObject();
  if (!bill) return;
  // Shown before the launch, because startAnim_waypoint hides the bill again when points are
  // missing; the other order would leave it standing in view.
  bill->setActive(true);
  if (CashOnSpend* flight = bill->getComponent<CashOnSpend>()) {
    flight->waypoint = waypointList;
    flight->startAnim_waypoint();
  }
}

engine::GameObject* ObjectPoolingScript::GetPooledObject() const {
  for (const engine::Ref<engine::GameObject>& bill : pooledObjects)
    if (bill && !bill->activeInHierarchy()) return bill.get();
  return nullptr;
}

void ObjectPoolingScript::describe(engine::TypeDescriber<ObjectPoolingScript>& d) {
  d.field("pooledObjects", &ObjectPoolingScript::pooledObjects)
      .field("objectToPool", &ObjectPoolingScript::objectToPool)
      .field("amountToPool", &ObjectPoolingScript::amountToPool)
      .field("owner", &ObjectPoolingScript::owner)
      .field("ownerpos2", &ObjectPoolingScript::ownerpos2)
      .field("ownerPos3", &ObjectPoolingScript::ownerPos3)
      .field("UnlockObj", &ObjectPoolingScript::UnlockObj)
      .field("waypointList", &ObjectPoolingScript::waypointList);
}

WOOLWOOD_COMPONENT(ObjectPoolingScript)

}  // namespace Generic
