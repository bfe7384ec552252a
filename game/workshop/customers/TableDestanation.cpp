/*
 * Hands the marker type to the engine's component macro; no logic lives here.
 */
#include "game/workshop/customers/TableDestanation.h"

#include "engine/scene/TypeDescriber.h"

namespace workshop {

WOOLWOOD_COMPONENT(TableDestanation)

}  // namespace workshop
