#include "game/camera/EventSystemUtility.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/PointerDispatcher.h"

namespace Generic {

// The dispatcher is looked up on every call rather than kept: it belongs to a world, and a kept
// one would outlive the world it came from.
void EventSystemUtility::SetActiveInput(bool active) {
  engine::World* world = engine::World::current();
  if (!world) {
    engine::Log::error("EventSystemUtility::SetActiveInput: no world is running");
    return;
  }
  engine::PointerDispatcher::of(*world).setEnabled(active);
}

}  // namespace Generic
