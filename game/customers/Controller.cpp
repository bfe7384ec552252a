/*
 * Applies the component macro to Controller, which has no behaviour to define.
 */
#include "game/customers/Controller.h"

namespace Generic {

WOOLWOOD_COMPONENT(Controller)

}  // namespace Generic
