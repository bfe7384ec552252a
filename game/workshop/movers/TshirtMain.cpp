/*
 * Registers TshirtMain as a component; its motion comes from GlideToPlace.
 */
#include "game/workshop/movers/TshirtMain.h"

namespace workshop {

WOOLWOOD_COMPONENT(TshirtMain)

}  // namespace workshop
