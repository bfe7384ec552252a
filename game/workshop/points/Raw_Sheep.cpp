/*
 * Applies WOOLWOOD_COMPONENT to the sheep, which animates along with RawSource's work.
 */
#include "game/workshop/points/Raw_Sheep.h"

namespace workshop {

WOOLWOOD_COMPONENT(Raw_Sheep)

}  // namespace workshop
