#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape CapsuleCollider::worldShape() const { return placeCapsule(transform(), center, radius, height); }

WorldShape CapsuleCollider::placeCapsule(const Transform& transform, Vec3 center, float radius,
                                         float height) {
  const Vec3 scale = glm::abs(transform.lossyScale());
  const float worldRadius = std::abs(radius) * std::max(scale.x, scale.z);
  const float halfHeight = std::abs(height) * 0.5f * scale.y;
  // The core segment runs between the centres of the two caps; a short capsule is a ball.
  const float halfSegment = std::max(0.0f, halfHeight - worldRadius);
  const Vec3 mid = transform.transformPoint(center);
  const Vec3 axis = transform.rotation() * Vec3(0.0f, 1.0f, 0.0f);
  return WorldShape::capsule(mid - axis * halfSegment, mid + axis * halfSegment, worldRadius);
}

WOOLWOOD_COMPONENT(CapsuleCollider)

}  // namespace engine
