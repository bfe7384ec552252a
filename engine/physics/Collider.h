#pragma once

#include <utility>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

  // The same shape and its bounds, worked out again only when the transform (or one above it) or
  // the collider's own values have changed since the last call: a collider standing still is
  // placed once.
  const WorldShape& placedShape() const {
    refreshPlacement();
    return placedShape_;
  }
  const Bounds& placedBounds() const {
    refreshPlacement();
    return placedBounds_;
  }
  // Both, looked over once; they stay valid until something moves the collider again.
  std::pair<const WorldShape&, const Bounds&> placement() const {
    refreshPlacement();
    return {placedShape_, placedBounds_};
  }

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

  // The designer values a shape is made from besides `center` (sizes, radius, height), so that a
  // change of them places the shape again. A collider type that gives none is placed at every call.
  using ShapeValues = std::array<float, 3>;
  virtual std::optional<ShapeValues> shapeValues() const { return std::nullopt; }

 private:
  friend class PhysicsSystem;
  // Given each time the collider joins the physics world; a contact remembers the serials it was
  // made with, so switching a collider off and on again always starts a new contact.
  std::uint64_t serial_ = 0;
  int slot_ = -1;  // place in the physics system's list, -1 while switched off
  PhysicsSystem* system_ = nullptr;

  // Looked at for every collider at every step: the check stays inline, the placing does not.
  void refreshPlacement() const {
    const std::optional<ShapeValues> values = shapeValues();
    if (values && gameObject().transform().worldVersion() == placedVersion_ && center == placedCenter_ &&
        *values == placedValues_)
      return;
    placeAgain();
  }
  void placeAgain() const;
  // The last placement, and what it was worked out from.
  mutable WorldShape placedShape_;
  mutable Bounds placedBounds_;
  mutable std::uint64_t placedVersion_ = 0;  // of the transform; 0: never placed
  mutable Vec3 placedCenter_{0.0f};
  mutable ShapeValues placedValues_{};
  // Grows each time the collider is placed again, so that the physics system can keep what it
  // found about a collider that has not been.
  mutable std::uint32_t placements_ = 0;
  // Whether the collider's object or one above it has a moving body, as of a structure version of
  // the world (see PhysicsSystem).
  std::uint64_t movingVersion_ = 0;
  bool moving_ = false;
  // The world's structure version at which no behaviour on the object heard stays any more (0:
  // not known to be so).
  std::uint64_t deafToStaysAt_ = 0;
};

}  // namespace engine
