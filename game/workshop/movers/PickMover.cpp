/*
 * Starts a pick-up when an object tagged "Player" enters: mayStart grants it, goFor supplies the
 * destination kept in `go`, and xyz carries it out.
 */
#include "game/workshop/movers/PickMover.h"

#include "engine/physics/Collider.h"

namespace workshop {

void PickMover::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& character = other.gameObject();
  if (!character.compareTag("Player") || !mayStart()) return;
  engine::Transform* into = goFor(character.transform());
  if (!into) return;
  go = &into->gameObject();
  startRoutine(xyz(engine::Ref<engine::GameObject>(&character)));
}

}  // namespace workshop
