#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
constexpr float kFloorHeight = 0.0f;
// A body this close above a top stands on it; slower than kRestSpeed it has come to rest.
constexpr float kContactTolerance = 1e-3f;
constexpr float kRestSpeed = 0.05f;

bool isOwnCollider(const Collider& collider, const Transform& body) {
  return &collider.transform() == &body || collider.transform().isChildOf(body);
}
}  // namespace

void RigidBody::onEnable() { PhysicsSystem::of(world()).addBody(*this); }

void RigidBody::onDisable() {
  if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->removeBody(*this);
  grounded_ = resting_ = false;
}

namespace {
// Grows `out` by a collider's placed box, or starts it with that box when nothing was found yet.
void includeCollider(const Collider& collider, Bounds& out, bool& found) {
  const Bounds& b = collider.placedBounds();
  if (found)
    out.include(b);
  else
    out = b;
  found = true;
}

// Grows `out` by the colliders switched on in the object and its children, without a list.
void includeColliders(const GameObject& object, Bounds& out, bool& found) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const Collider*>(component.get());
    if (collider && collider->isActiveAndEnabled()) includeCollider(*collider, out, found);
  }
  for (const Transform* child : object.transform().children())
    includeColliders(child->gameObject(), out, found);
}
}  // namespace

bool RigidBody::extent(Bounds& out) const {
  bool found = false;
  includeColliders(gameObject(), out, found);
  return found;
}

namespace {
void gatherColliders(const GameObject& object, std::vector<const Collider*>& out) {
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const Collider*>(component.get())) out.push_back(collider);
  for (const Transform* child : object.transform().children()) gatherColliders(child->gameObject(), out);
}
}  // namespace

bool RigidBody::placedExtent(Bounds& out, const PhysicsSystem& physics) {
  // Colliders come and go with components (or whole objects) and with activation, both of which
  // move one of the two versions on; objects changing parents move the world's.
  const std::uint64_t structure = world().structureVersion();
  if (structure != collidersStructure_ || physics.roster_ != collidersRoster_) {
    colliders_.clear();
    gatherColliders(gameObject(), colliders_);
    collidersStructure_ = structure;
    collidersRoster_ = physics.roster_;
  }
  // Switched on means its object and every one above it are active too, as in extent().
  bool found = false;
  for (const Collider* collider : colliders_)
    if (collider->isActiveAndEnabled()) includeCollider(*collider, out, found);
  return found;
}

float RigidBody::supportHeight(const Bounds& footprint, float bottom, const PhysicsSystem& physics) const {
  float support = kFloorHeight;
  for (const Collider* collider : physics.colliders()) {
    if (collider->isTrigger) continue;
    const Bounds& b = collider->placedBounds();
    if (b.max.y > bottom + kContactTolerance || b.max.y <= support || !b.overlapsFootprint(footprint))
      continue;
    if (isOwnCollider(*collider, transform())) continue;
    // An item still on the move holds nothing up; one at rest does, so heaps pile up.
    const RigidBody* holder = PhysicsSystem::bodyOf(*collider);
    if (holder && !holder->isKinematic && !holder->resting_) continue;
    support = b.max.y;
  }
  return support;
}

void RigidBody::integrate(float dt, const PhysicsSystem& physics) {
  if (isKinematic) {
    grounded_ = resting_ = false;
    return;
  }
  Transform& t = transform();
  const Vec3 position = t.position();
  Bounds box;
  if (!placedExtent(box, physics)) box = {position, position};
  const float bottom = box.min.y;
  const float support = supportHeight(box, bottom, physics);

  Vec3 v = velocity;
  if (useGravity) v.y += PhysicsSystem::kGravity * dt;
  v /= 1.0f + std::max(0.0f, drag) * dt;
  float rise = v.y * dt;
  grounded_ = false;
  if (bottom + rise <= support + kContactTolerance && v.y <= 0.0f) {
    // Lands (or stays) on the support; a body found below it is lifted back on top.
    rise = support - bottom;
    v.y = 0.0f;
    grounded_ = true;
    const float keep = std::max(0.0f, 1.0f - std::max(0.0f, friction) * dt);
    v.x *= keep;
    v.z *= keep;
  }
  resting_ = grounded_ && glm::length(v) < kRestSpeed;
  if (resting_) v = Vec3(0.0f);
  velocity = v;
  const Vec3 step(v.x * dt, rise, v.z * dt);
  if (step != Vec3(0.0f)) t.setPosition(position + step);
}

WOOLWOOD_COMPONENT(RigidBody)

}  // namespace engine
