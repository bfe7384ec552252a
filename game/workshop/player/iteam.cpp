/*
 * Answers a touch by an object with a PlayersHands by waiting kPickDelay, then offering itself to
 * that pile, which may refuse it.
 */
#include "game/workshop/player/iteam.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/workshop/player/PlayersHands.h"

namespace workshop {

void iteam::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().getComponent<PlayersHands>()) return;
  startRoutine(pickUp(engine::Ref<engine::GameObject>(&other.gameObject())));
}

engine::Routine iteam::pickUp(engine::Ref<engine::GameObject> hands) {
  // The toucher can be destroyed during the wait, hence the Ref and the second component lookup.
  // Repeated touches each start a routine, and AddItem ignores an item it already holds.
  co_await engine::WaitForSeconds{kPickDelay};
  if (!hands) co_return;
  if (PlayersHands* pile = hands->getComponent<PlayersHands>()) pile->AddItem(transform());
}

void iteam::describe(engine::TypeDescriber<iteam>& d) {
  d.field("itemType", &iteam::type)
      .field("move", &iteam::move)
      .field("distination", &iteam::distination)
      .field("speed", &iteam::speed)
      .field("distance", &iteam::distance);
}

WOOLWOOD_COMPONENT(iteam)

}  // namespace workshop
