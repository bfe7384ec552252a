#pragma once

#include <glm/common.hpp>

#include "engine/math/Types.h"

namespace engine {

// An axis-aligned rectangle given by its lower-left and upper-right corners.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static Rect fromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so that touching rectangles leave no gap between them.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
