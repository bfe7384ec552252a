/*
 * Places the box in the world, halving the scaled size because WorldShape::box takes half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  return WorldShape::box(t.transformPoint(center), size * t.lossyScale() * 0.5f, t.rotation());
}

WOOLWOOD_COMPONENT(BoxCollider)

}  // namespace engine
