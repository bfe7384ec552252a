/*
 * Copies or inverts one object's active state onto another.
 */
#include "game/player/ObjectEnabler.h"

namespace Generic {

void ObjectEnabler::update() {
  engine::GameObject* observed = checkObj.get();
  engine::GameObject* driven = currentObj.get();
  if (!observed || !driven) return;
  const bool observedActive = observed->activeInHierarchy();
  // Written even when nothing changed, so a setActive made elsewhere on the driven object lasts
  // only until the next update.
  driven->setActive(inViceVersa ? observedActive : !observedActive);
}

void ObjectEnabler::describe(engine::TypeDescriber<ObjectEnabler>& d) {
  d.field("checkObj", &ObjectEnabler::checkObj)
      .field("currentObj", &ObjectEnabler::currentObj)
      .field("inViceVersa", &ObjectEnabler::inViceVersa);
}

WOOLWOOD_COMPONENT(ObjectEnabler)

}  // namespace Generic
