#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class Transform;

// A capsule standing on the object's Y axis: `height` from end to end (caps included), `radius`
// scaled by the larger of the object's X and Z scale, the height by its Y scale.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  static void describe(TypeDescriber<CapsuleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
  }

  WorldShape worldShape() const override;

  // A Y-axis capsule placed by a transform; shared with the character mover.
  static WorldShape placeCapsule(const Transform& transform, Vec3 center, float radius, float height);

 protected:
  std::optional<ShapeValues> shapeValues() const override { return ShapeValues{radius, height, 0.0f}; }
};

}  // namespace engine
