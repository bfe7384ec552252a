/*
 * Starts a drop when the character enters with a fitting item: go takes the item, placing_ shuts
 * the mover, and abc carries out the drop.
 */
#include "game/workshop/movers/DropMover.h"

#include "engine/physics/Collider.h"

namespace workshop {

void DropMover::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& character = other.gameObject();
  if (!character.compareTag("Player") || placing_ || !hasRoom()) return;
  engine::Transform* item = carriedItem(character.transform());
  if (!item || (!expectedTag.empty() && !item->gameObject().compareTag(expectedTag))) return;
  go = &item->gameObject();
  // Set before the routine starts, so that a placed() call inside abc has the last word.
  placing_ = true;
  startRoutine(abc(engine::Ref<engine::GameObject>(&character)));
}

}  // namespace workshop
