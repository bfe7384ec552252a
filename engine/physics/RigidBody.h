#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/MovingBody.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class Collider;
class PhysicsSystem;

// A light body for loose items: gravity, a little drag, and a landing on the floor (the y = 0
// plane) or on the top of a solid collider below it, including items already at rest (so heaps
// pile up). No forces, spin or collisions between moving items: a body falls, lands, slides to a
// stop and rests. A kinematic body is moved only by whoever writes its transform. Its extent is
// that of the colliders on its object and children, or its pivot when it has none.
class RigidBody : public Component, public MovingBody {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  Vec3 velocity{0.0f};    // world units per second; may be set at any time
  float drag = 0.0f;      // share of the speed lost per second, in flight and on the ground
  float friction = 6.0f;  // share of the sliding speed lost per second while standing on something

  static void describe(TypeDescriber<RigidBody>& d) {
    d.field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("velocity", &RigidBody::velocity)
        .field("drag", &RigidBody::drag)
        .field("friction", &RigidBody::friction);
  }

  RigidBody() = default;
  RigidBody(const RigidBody& other)
      : Component(other),
        MovingBody(other),
        isKinematic(other.isKinematic),
        useGravity(other.useGravity),
        velocity(other.velocity),
        drag(other.drag),
        friction(other.friction) {}

  // Standing on the floor or a collider after the last physics step.
  bool isGrounded() const { return grounded_; }
  // Grounded and still: the body has settled.
  bool isResting() const { return resting_; }

  // Box around the colliders on the body's object and children; false when it has none.
  bool extent(Bounds& out) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  void integrate(float dt, const PhysicsSystem& physics);
  // Highest floor under the body's footprint that its bottom is not already below.
  float supportHeight(const Bounds& footprint, float bottom, const PhysicsSystem& physics) const;
  // The same box as extent(), from the body's colliders gathered once for as long as the hierarchy
  // and the physics world's colliders stay as they are.
  bool placedExtent(Bounds& out, const PhysicsSystem& physics);

  bool grounded_ = false;
  bool resting_ = false;
  // Every collider on the object and below it, switched on or not, in the order of a walk down
  // the hierarchy, and what they were gathered for.
  std::vector<const Collider*> colliders_;
  std::uint64_t collidersStructure_ = 0;
  std::uint64_t collidersRoster_ = 0;
};

}  // namespace engine
