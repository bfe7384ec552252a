/*
 * Applies WOOLWOOD_COMPONENT to the log holder, which WoodLogPickDrop finds by kTag.
 */
#include "game/workshop/points/WoodHolderController.h"

namespace workshop {

WOOLWOOD_COMPONENT(WoodHolderController)

}  // namespace workshop
