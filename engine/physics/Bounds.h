#pragma once

#include "engine/math/Types.h"

namespace engine {

// An axis-aligned box in world space, given by its lowest and highest corners.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  // Touching faces count as overlapping.
  bool overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  bool overlapsFootprint(const Bounds& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.z < other.max.z && other.min.z < max.z;
  }
  void include(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }
};

}  // namespace engine
