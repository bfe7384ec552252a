/*
 * Picks the source's first child, fires the carry trigger and, a second later, parents the pipe to
 * the first child of `go` with a fixed turn.
 */
#include "game/workshop/movers/PipePickup.h"

#include "engine/core/World.h"

namespace workshop {

bool PipePickup::mayStart() {
  const engine::GameObject* source = world().find(kSource);
  return source && source->transform().childCount() > 0;
}

engine::Transform* PipePickup::target() { return go ? go->transform().child(0) : nullptr; }

engine::Routine PipePickup::xyz(engine::Ref<engine::GameObject> character) {
  const engine::GameObject* source = world().find(kSource);
  pipePos = source ? source->transform().child(0) : nullptr;
  ab = true;
  if (character) fire(*character, "CarryWood");
  co_await engine::WaitForSeconds{1.0};
  engine::Transform* slot = target();
  if (pipePos && slot) {
    // Parenting comes first because the rotation and position below are local to the slot.
    // Seventeen full turns are about 106.81 radians, so 108.46 leaves about 1.65.
    pipePos->setParent(slot, true);
    // The angles (0, 108.46, 0) read as radians: a turn of about 94.3 degrees.
    pipePos->setLocalRotation(engine::Quat(engine::Vec3(0.0f, 108.46f, 0.0f)));
    pipePos->setLocalPosition(engine::Vec3(0.0f));
  }
  ++i;
}

WOOLWOOD_COMPONENT(PipePickup)

}  // namespace workshop
