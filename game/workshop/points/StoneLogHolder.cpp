/*
 * Applies WOOLWOOD_COMPONENT to the stone holder, which RockPickDrop finds by kTag.
 */
#include "game/workshop/points/StoneLogHolder.h"

namespace workshop {

WOOLWOOD_COMPONENT(StoneLogHolder)

}  // namespace workshop
