/*
 * Toggling only sets the dirty flag, so several floors switched together cost one bake at the
 * grid's next use.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavSurface::onEnable() {
  if (auto* navigation = world().system<NavigationSystem>()) navigation->markDirty();
}

void NavSurface::onDisable() {
  if (auto* navigation = world().system<NavigationSystem>()) navigation->markDirty();
}

WOOLWOOD_COMPONENT(NavSurface)

}  // namespace engine
