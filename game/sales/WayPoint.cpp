/*
 * Registers the point list under the field name "waypoint".
 */
#include "game/sales/WayPoint.h"

namespace Generic {

void WayPoint::describe(engine::RecordDescriber<WayPoint>& d) { d.field("waypoint", &WayPoint::waypoint); }

}  // namespace Generic
