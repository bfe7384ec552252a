/*
 * Applies WOOLWOOD_COMPONENT to the shirt holder, which TshirtPickDrop finds by kTag.
 */
#include "game/workshop/points/TshirtHolder.h"

namespace workshop {

WOOLWOOD_COMPONENT(TshirtHolder)

}  // namespace workshop
