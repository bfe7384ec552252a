#pragma once

#include <string>

#include "engine/math/Types.h"

namespace engine {

// Where an animator puts one visual part (a child transform found by name or path) relative to the
// part's rest pose: position = rest + offset, rotation = rest * rotation, scale = rest * scale.
struct PartPose {
  std::string part;
  Vec3 offset{0.0f};
  Quat rotation = identityRotation();
  Vec3 scale{1.0f};
};

}  // namespace engine
