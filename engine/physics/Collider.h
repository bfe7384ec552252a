#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class PhysicsSystem;

// A shape on a scene object. A trigger collider reports contacts (enter, stay, exit) to the
// behaviours of both objects; a solid one blocks character movers and holds up resting bodies.
// The component's own enabled switch takes it out of the physics world; `isTrigger` may change at
// any time. Placement follows the object's transform: `center` is in the object's local space and
// sizes are multiplied by its world scale.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};

  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

  // The shape in world space, from the current transform.
  virtual WorldShape worldShape() const = 0;
  Bounds worldBounds() const { return worldShape().bounds(); }

  // The designer fields every collider shares, for the describe() of each shape.
  template <class T>
  static void describeCommon(TypeDescriber<T>& d) {
    d.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .field("center", static_cast<Vec3 T::*>(&Collider::center));
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Largest absolute component of the object's world scale, for radii.
  float largestScale(bool includeY) const;

 private:
  friend class PhysicsSystem;
  // Given each time the collider joins the physics world; a contact remembers the serials it was
  // made with, so switching a collider off and on again always starts a new contact.
  std::uint64_t serial_ = 0;
  int slot_ = -1;  // place in the physics system's list, -1 while switched off
  PhysicsSystem* system_ = nullptr;
};

}  // namespace engine
