/*
 * Finds the hands' table holder by tag, searching again only when `thc` is empty.
 */
#include "game/workshop/points/TableLogPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* TableLogPickDrop::holder() { return findTagged(world(), TableHolderController::kTag, thc); }

WOOLWOOD_COMPONENT(TableLogPickDrop)

}  // namespace workshop
