/*
 * Applies WOOLWOOD_COMPONENT to the wool holder, which WoolBoxPickDrop finds by kTag.
 */
#include "game/workshop/points/WoolHolderController.h"

namespace workshop {

WOOLWOOD_COMPONENT(WoolHolderController)

}  // namespace workshop
