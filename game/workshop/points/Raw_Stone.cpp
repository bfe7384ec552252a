/*
 * Applies WOOLWOOD_COMPONENT to the rock, whose work runs in RawSource.
 */
#include "game/workshop/points/Raw_Stone.h"

namespace workshop {

WOOLWOOD_COMPONENT(Raw_Stone)

}  // namespace workshop
