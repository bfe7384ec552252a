/*
 * Finds the hands' pipe holder by tag and keeps it in `ph`.
 */
#include "game/workshop/points/PipePickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* PipePickDrop::holder() { return findTagged(world(), PipeLogHolder::kTag, ph); }

WOOLWOOD_COMPONENT(PipePickDrop)

}  // namespace workshop
