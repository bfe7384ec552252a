/*
 * Applies WOOLWOOD_COMPONENT to the statue holder, which StatuePickDrop finds by kTag.
 */
#include "game/workshop/points/StatueLogHolder.h"

namespace workshop {

WOOLWOOD_COMPONENT(StatueLogHolder)

}  // namespace workshop
