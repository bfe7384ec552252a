/*
 * Finds the hands' stone holder by tag, or null while none is active.
 */
#include "game/workshop/points/RockPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* RockPickDrop::holder() { return findTagged(world(), StoneLogHolder::kTag, stonehc); }

WOOLWOOD_COMPONENT(RockPickDrop)

}  // namespace workshop
