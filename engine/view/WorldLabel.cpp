#include "engine/view/WorldLabel.h"

namespace engine {

WOOLWOOD_COMPONENT(WorldLabel)

}  // namespace engine
