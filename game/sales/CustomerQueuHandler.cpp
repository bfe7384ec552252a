/*
 * Turns trigger callbacks into player events, passing on colliders tagged mainCharacter. The flag
 * is written before the event is raised, so a listener that reads isPlayerTriggered sees the new
 * state.
 */
#include "game/sales/CustomerQueuHandler.h"

#include "engine/core/GameObject.h"

namespace Generic {

void CustomerQueuHandler::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("mainCharacter")) return;
  isPlayerTriggered = true;
  OnPlayerEnterTrigger.raise();
}

void CustomerQueuHandler::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("mainCharacter")) return;
  isPlayerTriggered = false;
  OnPlayerExitTrigger.raise();
}

void CustomerQueuHandler::describe(engine::TypeDescriber<CustomerQueuHandler>& d) {
  d.field("isPlayerTriggered", &CustomerQueuHandler::isPlayerTriggered);
}

WOOLWOOD_COMPONENT(CustomerQueuHandler)

}  // namespace Generic
