#pragma once

#include "engine/math/Types.h"

namespace engine {

// A half-line in world space: where a pointer on the screen looks into the scene.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
