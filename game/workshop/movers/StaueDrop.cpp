/*
 * Puts each statue on the plinth numbered `i`: hasRoom checks that this child exists, and abc
 * parents the statue there 1.25 s after it starts, then moves `i` on.
 */
#include "game/workshop/movers/StaueDrop.h"

#include "engine/core/Log.h"

namespace workshop {

bool StaueDrop::hasRoom() const {
  // With three plinths, 0 to 2 pass and 3 is refused.
  return dropPostion && i >= 0 && static_cast<std::size_t>(i) < dropPostion->childCount();
}

engine::Routine StaueDrop::abc(engine::Ref<engine::GameObject> character) {
  if (character) engine::Log::info(character->name());
  co_await engine::WaitForSeconds{0.75};
  if (character) fire(*character, "HandsEmpty");
  co_await engine::WaitForSeconds{0.5};
  ab = true;
  // The glide aims at the plinth just filled, where the statue now stands.
  plinth_ = dropPostion ? dropPostion->child(static_cast<std::size_t>(i)) : nullptr;
  if (go && plinth_) {
    go->transform().setParent(plinth_.get(), false);
    go->transform().setLocalPosition(engine::Vec3(0.0f));
    go->transform().setLocalRotation(engine::identityRotation());
    go->transform().setLocalScale({1.0f, 1.0f, 0.53f});
  }
  // Raised after plinth_ is chosen, so target() keeps returning the plinth just used.
  ++i;
  placed();
  co_await engine::WaitForSeconds{5.0};
}

WOOLWOOD_COMPONENT(StaueDrop)

}  // namespace workshop
