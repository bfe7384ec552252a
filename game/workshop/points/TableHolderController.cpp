/*
 * Applies WOOLWOOD_COMPONENT to the table holder, which TableLogPickDrop finds by kTag.
 */
#include "game/workshop/points/TableHolderController.h"

namespace workshop {

WOOLWOOD_COMPONENT(TableHolderController)

}  // namespace workshop
