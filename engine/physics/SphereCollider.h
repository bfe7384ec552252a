#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void describe(TypeDescriber<SphereCollider>& d) {
    describeCommon(d);
    d.field("radius", &SphereCollider::radius);
  }

  WorldShape worldShape() const override;

 protected:
  std::optional<ShapeValues> shapeValues() const override { return ShapeValues{radius, 0.0f, 0.0f}; }
};

}  // namespace engine
