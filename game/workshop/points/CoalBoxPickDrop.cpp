/*
 * Points the shared pick-up routine at the holder tagged RawCoalPlayer, through the coalhc
 * reference.
 */
#include "game/workshop/points/CoalBoxPickDrop.h"

#include "game/workshop/points/TagLookup.h"

namespace workshop {

LogHolder* CoalBoxPickDrop::holder() { return findTagged(world(), CoalLogHolder::kTag, coalhc); }

WOOLWOOD_COMPONENT(CoalBoxPickDrop)

}  // namespace workshop
