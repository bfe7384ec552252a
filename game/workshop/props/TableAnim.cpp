/*
 * Applies WOOLWOOD_COMPONENT to TableAnim, an empty Behaviour used as a marker.
 */
#include "game/workshop/props/TableAnim.h"

#include "engine/scene/TypeDescriber.h"

namespace workshop {

WOOLWOOD_COMPONENT(TableAnim)

}  // namespace workshop
