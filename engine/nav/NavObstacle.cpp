/*
 * Flags the world's navigation grid as stale on enable and disable, without baking; does nothing
 * while no NavigationSystem exists.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavObstacle::onEnable() {
  if (auto* navigation = world().system<NavigationSystem>()) navigation->markDirty();
}

void NavObstacle::onDisable() {
  if (auto* navigation = world().system<NavigationSystem>()) navigation->markDirty();
}

WOOLWOOD_COMPONENT(NavObstacle)

}  // namespace engine
