/*
 * Remembers the source's first child, fires the carry trigger and a second later parents that
 * statue to the first child of `go`.
 */
#include "game/workshop/movers/statuePickup.h"

#include "engine/core/World.h"

namespace workshop {

bool statuePickup::mayStart() {
  const engine::GameObject* source = world().find(kSource);
  // An emptied source refuses the start, so no routine runs without a statue.
  return source && source->transform().childCount() > 0;
}

engine::Transform* statuePickup::target() { return go ? go->transform().child(0) : nullptr; }

engine::Routine statuePickup::xyz(engine::Ref<engine::GameObject> character) {
  const engine::GameObject* source = world().find(kSource);
  stauePos = source ? source->transform().child(0) : nullptr;
  ab = true;
  if (character) fire(*character, "CarryWood");
  co_await engine::WaitForSeconds{1.0};
  engine::Transform* slot = target();
  // Either end may be null after the wait; the statue then keeps its parent.
  if (stauePos && slot) {
    stauePos->setParent(slot, true);
    stauePos->setLocalPosition(engine::Vec3(0.0f));
  }
  ++i;
}

WOOLWOOD_COMPONENT(statuePickup)

}  // namespace workshop
