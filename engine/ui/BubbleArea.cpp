#include "engine/ui/BubbleArea.h"

namespace engine {

WOOLWOOD_COMPONENT(BubbleArea)

}  // namespace engine
