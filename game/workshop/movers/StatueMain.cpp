/*
 * Registers StatueMain as a component; its motion comes from GlideToPlace.
 */
#include "game/workshop/movers/StatueMain.h"

namespace workshop {

WOOLWOOD_COMPONENT(StatueMain)

}  // namespace workshop
