/*
 * Finds the hands' shirt holder by tag and keeps it in `tc`.
 */
#include "game/workshop/points/TshirtPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* TshirtPickDrop::holder() { return findTagged(world(), TshirtHolder::kTag, tc); }

WOOLWOOD_COMPONENT(TshirtPickDrop)

}  // namespace workshop
