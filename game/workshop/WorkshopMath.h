#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace workshop {

// A step of at most `maxStep` from `from` straight towards `to`, never past it.
inline engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance <= maxStep || distance <= 0.0f) return to;
  return from + gap / distance * maxStep;
}

// The spherical blend of two points seen from the origin: the direction turns along the great
// circle while the length blends linearly (t clamped to [0, 1]).
inline engine::Vec3 slerpPoints(engine::Vec3 a, engine::Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA < 1e-6f || lengthB < 1e-6f) return a + (b - a) * t;
  const engine::Vec3 ua = a / lengthA;
  const engine::Vec3 ub = b / lengthB;
  const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  engine::Vec3 direction;
  if (angle < 1e-4f) {
    direction = glm::normalize(ua + (ub - ua) * t);
  } else {
    const float s = std::sin(angle);
    direction = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  return direction * (lengthA + (lengthB - lengthA) * t);
}

// Turns `self` about the vertical to face `point` (no tilt).
inline void faceFlat(engine::Transform& self, engine::Vec3 point) {
  engine::Vec3 toward = point - self.position();
  toward.y = 0.0f;
  if (glm::dot(toward, toward) < 1e-8f) return;
  self.lookAt(self.position() + toward);
}

}  // namespace workshop
