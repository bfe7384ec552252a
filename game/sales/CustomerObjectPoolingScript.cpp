/*
 * Creates its notes once in start() and reuses them afterwards, so no send creates an object. A
 * note counts as free when it is inactive in the hierarchy, so deactivating it is what returns it
 * to the pool. While startPoolEnable is set, update() runs the countdown in tempVal and then calls
 * StartPooling_method(), which builds the path, places and activates a free note, and hands the
 * path to its CashOnSpend.
 */
#include "game/sales/CustomerObjectPoolingScript.h"

#include "engine/core/World.h"
#include "game/rooms/CashOnSpend.h"

namespace Generic {

namespace {
engine::Transform* transformOf(const engine::Ref<engine::GameObject>& object) {
  return object ? &object->transform() : nullptr;
}
}  // namespace

void CustomerObjectPoolingScript::awake() { GenericSingletonClass<CustomerObjectPoolingScript>::awake(); }

void CustomerObjectPoolingScript::start() {
  // Without a template the pool stays empty and later sends find no note.
  if (engine::GameObject* note = objectToPool.get())
    for (int i = 0; i < amountToPool; ++i) {
      engine::GameObject& copy = world().instantiate(*note, &transform());
      copy.setActive(false);
      copy.transform().setLocalScale({1, 2, 1});
      pooledObjects.emplace_back(&copy);
    }
  // Sending starts switched off whatever the scene holds; a StartPooling() made before this point
  // is cancelled.
  startPoolEnable = false;
  tempVal = poolDif;
}

void CustomerObjectPoolingScript::update() {
  if (!startPoolEnable) return;
  // The sending frame resets the countdown without subtracting its own time. With poolDif 0.1 and
  // frames of 0.04 s, tempVal goes 0.06, 0.02, -0.02, and the fourth frame sends.
  if (tempVal <= 0) {
    tempVal = poolDif;
    StartPooling_method();
  } else {
    tempVal -= static_cast<float>(world().time().deltaTime());
  }
}

engine::GameObject* CustomerObjectPoolingScript::GetPooledObject() const {
  for (const engine::Ref<engine::GameObject>& note : pooledObjects)
    if (note && !note->activeInHierarchy()) return note.get();
  return nullptr;
}

void CustomerObjectPoolingScript::StartPooling_method() {
  waypointList.clear();
  // The path has four entries, with last_point filling the final two. An unset point gives a null
  // entry instead of shortening the list.
  waypointList.emplace_back(transformOf(start_pos));
  waypointList.emplace_back(transformOf(mid_point));
  waypointList.emplace_back(transformOf(last_point));
  waypointList.emplace_back(transformOf(last_point));
  _g = GetPooledObject();
  engine::GameObject* note = _g.get();
  // The countdown has already been reset, so the next try comes a full poolDif later.
  if (!note) return;
  // The start point's local coordinates are taken as a world position.
  if (start_pos) note->transform().setPosition(start_pos->transform().localPosition());
  note->setActive(true);
  if (CashOnSpend* flight = note->getComponent<CashOnSpend>()) {
    flight->waypoint = waypointList;
    flight->startAnim_waypoint();
  }
}

void CustomerObjectPoolingScript::describe(engine::TypeDescriber<CustomerObjectPoolingScript>& d) {
  d.field("pooledObjects", &CustomerObjectPoolingScript::pooledObjects)
      .field("objectToPool", &CustomerObjectPoolingScript::objectToPool)
      .field("amountToPool", &CustomerObjectPoolingScript::amountToPool)
      .field("waypontList", &CustomerObjectPoolingScript::waypontList)
      .field("start_pos", &CustomerObjectPoolingScript::start_pos)
      .field("mid_point", &CustomerObjectPoolingScript::mid_point)
      .field("last_point", &CustomerObjectPoolingScript::last_point)
      .field("UnlockObj", &CustomerObjectPoolingScript::UnlockObj)
      .field("waypointList", &CustomerObjectPoolingScript::waypointList)
      .field("startPoolEnable", &CustomerObjectPoolingScript::startPoolEnable)
      .field("poolDif", &CustomerObjectPoolingScript::poolDif)
      .method("StartPooling", &CustomerObjectPoolingScript::StartPooling)
      .method("StopPooling", &CustomerObjectPoolingScript::StopPooling);
}

WOOLWOOD_COMPONENT(CustomerObjectPoolingScript)

}  // namespace Generic
