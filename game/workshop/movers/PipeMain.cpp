/*
 * Registers PipeMain as a component; its motion comes from GlideToPlace.
 */
#include "game/workshop/movers/PipeMain.h"

namespace workshop {

WOOLWOOD_COMPONENT(PipeMain)

}  // namespace workshop
