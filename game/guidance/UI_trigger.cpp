/*
 * Activates ObjectRef when a collider tagged mainCharacter enters; with another tag or an unset
 * reference nothing happens.
 */
#include "game/guidance/UI_trigger.h"

#include "engine/physics/Collider.h"

namespace Generic {

void UI_trigger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("mainCharacter") && ObjectRef) ObjectRef->setActive(true);
}

void UI_trigger::describe(engine::TypeDescriber<UI_trigger>& d) {
  d.field("ObjectRef", &UI_trigger::ObjectRef);
}

WOOLWOOD_COMPONENT(UI_trigger)

}  // namespace Generic
