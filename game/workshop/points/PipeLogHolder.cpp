/*
 * Registers the pipe holder; its behaviour comes entirely from LogHolder.
 */
#include "game/workshop/points/PipeLogHolder.h"

namespace workshop {

WOOLWOOD_COMPONENT(PipeLogHolder)

}  // namespace workshop
