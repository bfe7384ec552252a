#include "engine/view/MeshLook.h"

namespace engine {

WOOLWOOD_COMPONENT(MeshLook)

}  // namespace engine
