/*
 * Joins and leaves the physics system's list as the collider is switched on and off, and stores
 * each world placement beside the inputs that refreshPlacement compares.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::onEnable() { PhysicsSystem::of(world()).addCollider(*this); }

void Collider::onDisable() {
  // system_ stays set after removal, so onDestroy can still end contacts left over.
  if (system_) system_->removeCollider(*this);
}

void Collider::onDestroy() {
  // A collider that never joined the physics world has no contacts to end.
  if (system_) system_->colliderDestroyed(*this);
}

void Collider::placeAgain() const {
  const std::uint64_t version = transform().worldVersion();
  const std::optional<ShapeValues> values = shapeValues();
  placedShape_ = worldShape();
  placedBounds_ = placedShape_.bounds();
  placedVersion_ = version;
  placedCenter_ = center;
  if (values) placedValues_ = *values;
  // takeColliders notices a new placement by this count alone.
  ++placements_;
}

// A scale of (2, -5, 3) gives 5 with Y and 3 without.
float Collider::largestScale(bool includeY) const {
  const Vec3 s = glm::abs(transform().lossyScale());
  return includeY ? std::max({s.x, s.y, s.z}) : std::max(s.x, s.z);
}

}  // namespace engine
