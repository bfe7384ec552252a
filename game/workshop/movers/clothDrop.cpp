/*
 * Empties the hands first and parents the shirt to the drop place afterwards, 1.25 s after the
 * routine starts.
 */
#include "game/workshop/movers/clothDrop.h"

#include "engine/core/Log.h"

namespace workshop {

engine::Routine clothDrop::abc(engine::Ref<engine::GameObject> character) {
  if (character) engine::Log::info(character->name());
  co_await engine::WaitForSeconds{0.75};
  if (character) fire(*character, "HandsEmpty");
  co_await engine::WaitForSeconds{0.5};
  ab = true;
  if (go && dropPostion) {
    go->transform().setParent(dropPostion.get(), false);
    go->transform().setLocalPosition(engine::Vec3(0.0f));
    go->transform().setLocalRotation(engine::identityRotation());
  }
  placed();
  // placed() has already run, so these five seconds only keep the routine itself going longer.
  co_await engine::WaitForSeconds{5.0};
}

WOOLWOOD_COMPONENT(clothDrop)

}  // namespace workshop
