/*
 * The bubble has no logic of its own, so only the component macro stands here.
 */
#include "engine/ui/ScreenBubble.h"

namespace engine {

WOOLWOOD_COMPONENT(ScreenBubble)

}  // namespace engine
