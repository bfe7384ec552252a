/*
 * Moves its own object into a hand slot two seconds after the start, with the carry trigger fired
 * halfway.
 */
#include "game/workshop/movers/woolScript.h"

namespace workshop {

bool woolScript::mayStart() {
  if (!canGrab) return false;
  // Cleared as the start is granted, so walking in again is refused.
  canGrab = false;
  return true;
}

engine::Routine woolScript::xyz(engine::Ref<engine::GameObject> character) {
  co_await engine::WaitForSeconds{1.0};
  ab = true;
  if (character) fire(*character, "CarryWood");
  co_await engine::WaitForSeconds{1.0};
  // `go` holds the row of slots, and `i` selects the child.
  engine::Transform* slot = go ? go->transform().child(static_cast<std::size_t>(i)) : nullptr;
  if (slot) {
    transform().setParent(slot, true);
    transform().setLocalPosition(engine::Vec3(0.0f));
  }
  ++i;
}

WOOLWOOD_COMPONENT(woolScript)

}  // namespace workshop
