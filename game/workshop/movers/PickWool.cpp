/*
 * Takes the source's first child at the start, waits a second, then hangs it on the first child of
 * `go`.
 */
#include "game/workshop/movers/PickWool.h"

#include "engine/core/World.h"

namespace workshop {

bool PickWool::mayStart() {
  const engine::GameObject* source = world().find(kSource);
  return source && source->transform().childCount() > 0;
}

engine::Transform* PickWool::target() { return go ? go->transform().child(0) : nullptr; }

engine::Routine PickWool::xyz(engine::Ref<engine::GameObject> character) {
  const engine::GameObject* source = world().find(kSource);
  // Chosen before the wait, so moving() has something to return during it.
  clothDropPos = source ? source->transform().child(0) : nullptr;
  ab = true;
  if (character) fire(*character, "CarryWood");
  co_await engine::WaitForSeconds{1.0};
  // The slot is looked up after the wait, and both ends are tested before parenting.
  engine::Transform* slot = target();
  if (clothDropPos && slot) {
    clothDropPos->setParent(slot, false);
    clothDropPos->setLocalPosition(engine::Vec3(0.0f));
  }
  ++i;
}

WOOLWOOD_COMPONENT(PickWool)

}  // namespace workshop
