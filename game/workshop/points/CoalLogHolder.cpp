/*
 * Registers the ore-box holder; its behaviour comes entirely from LogHolder.
 */
#include "game/workshop/points/CoalLogHolder.h"

namespace workshop {

WOOLWOOD_COMPONENT(CoalLogHolder)

}  // namespace workshop
