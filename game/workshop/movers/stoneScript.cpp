/*
 * Moves its own object into the hand: the carry trigger fires at once, and the stone is parented
 * to `go` 1.5 s later at half scale.
 */
#include "game/workshop/movers/stoneScript.h"

#include "engine/core/Log.h"

namespace workshop {

bool stoneScript::mayStart() {
  if (!a) return false;
  // Asking uses up the single start, so call this only when a start is really wanted.
  a = false;
  return true;
}

engine::Transform* stoneScript::goFor(engine::Transform& character) {
  engine::Transform* slots = handSlots(character);
  // `go` becomes the slot itself here, so target() needs no further child lookup.
  return slots ? slots->child(0) : nullptr;
}

engine::Routine stoneScript::xyz(engine::Ref<engine::GameObject> character) {
  if (character) fire(*character, "CarryWood");
  co_await engine::WaitForSeconds{0.5};
  ab = true;
  engine::Log::info("stone script");
  co_await engine::WaitForSeconds{1.0};
  if (go) {
    transform().setParent(&go->transform(), true);
    transform().setLocalPosition(engine::Vec3(0.0f));
    transform().setLocalScale(engine::Vec3(0.5f));
  }
  ++i;
}

WOOLWOOD_COMPONENT(stoneScript)

}  // namespace workshop
