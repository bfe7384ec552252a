/*
 * Applies WOOLWOOD_COMPONENT to the ore vein, whose work runs in RawSource.
 */
#include "game/workshop/points/Raw_Metal.h"

namespace workshop {

WOOLWOOD_COMPONENT(Raw_Metal)

}  // namespace workshop
