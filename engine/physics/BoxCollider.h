#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (before the object's scale), turned with the object.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

  static void describe(TypeDescriber<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size);
  }

  WorldShape worldShape() const override;

 protected:
  std::optional<ShapeValues> shapeValues() const override { return ShapeValues{size.x, size.y, size.z}; }
};

}  // namespace engine
