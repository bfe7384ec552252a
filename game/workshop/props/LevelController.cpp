/*
 * Applies WOOLWOOD_COMPONENT to the component that hides scene dressing at start.
 */
#include "game/workshop/props/LevelController.h"

namespace workshop {

WOOLWOOD_COMPONENT(LevelController)

}  // namespace workshop
