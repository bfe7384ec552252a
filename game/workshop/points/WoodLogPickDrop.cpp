/*
 * Finds the hands' log holder by tag, searching again only when `whc` is empty.
 */
#include "game/workshop/points/WoodLogPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* WoodLogPickDrop::holder() { return findTagged(world(), WoodHolderController::kTag, whc); }

WOOLWOOD_COMPONENT(WoodLogPickDrop)

}  // namespace workshop
