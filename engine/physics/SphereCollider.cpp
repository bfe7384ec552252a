/*
 * Places a sphere collider in the world by transforming its centre and scaling its radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
  return WorldShape::sphere(transform().transformPoint(center), radius * largestScale(true));
}

WOOLWOOD_COMPONENT(SphereCollider)

}  // namespace engine
