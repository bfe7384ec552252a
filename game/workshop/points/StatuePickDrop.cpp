/*
 * Finds the hands' statue holder by tag and keeps it in `slh`.
 */
#include "game/workshop/points/StatuePickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* StatuePickDrop::holder() { return findTagged(world(), StatueLogHolder::kTag, slh); }

WOOLWOOD_COMPONENT(StatuePickDrop)

}  // namespace workshop
