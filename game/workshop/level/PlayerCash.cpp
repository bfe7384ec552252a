/*
 * Registers the cash count component, whose arithmetic sits inline in its header.
 */
#include "game/workshop/level/PlayerCash.h"

namespace workshop {

WOOLWOOD_COMPONENT(PlayerCash)

}  // namespace workshop
