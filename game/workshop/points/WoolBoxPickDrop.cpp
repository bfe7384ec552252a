/*
 * Finds the hands' wool holder by tag, or null while no active object has one.
 */
#include "game/workshop/points/WoolBoxPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* WoolBoxPickDrop::holder() { return findTagged(world(), WoolHolderController::kTag, woolhc); }

WOOLWOOD_COMPONENT(WoolBoxPickDrop)

}  // namespace workshop
