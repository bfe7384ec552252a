#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent, with the parent link and the
// ordered list of children. World values are derived and cached until something above changes.
class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);

  Transform* parent() const { return parent_; }
  // Re-parents; keepWorld keeps the world position, rotation and scale, otherwise the local values
  // stay as they are. A null parent puts the object at the scene root.
  void setParent(Transform* parent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by name; a path "a/b" walks down several levels.
  Transform* find(std::string_view path) const;
  std::size_t siblingIndex() const;
  // Moves the object to the end of its parent's children (or of the scene's roots).
  void setAsLastSibling();
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  Vec3 localPosition() const { return localPosition_; }
  // Changes whenever the local position, rotation or scale takes another value, so that whoever
  // wrote them last can tell whether anyone has written since.
  std::uint64_t localVersion() const { return localVersion_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 position);
  void setLocalRotation(Quat rotation);
  void setLocalScale(Vec3 scale);
  // All three at once, as the three calls above would leave them (an animated part gets a whole
  // pose every frame).
  void setLocalPose(Vec3 position, Quat rotation, Vec3 scale);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const { return Vec3(localToWorld()[3]); }
  Quat rotation() const {
    localToWorld();
    return worldRotation_;
  }
  Vec3 lossyScale() const {
    localToWorld();
    return worldScale_;
  }
  void setPosition(Vec3 position);
  void setRotation(Quat rotation);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  void setPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  // Moves in the object's own axes (selfSpace) or in world axes.
  void translate(Vec3 delta, bool selfSpace = true);
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Read far more often than anything moves: the cached placement is returned without a call.
  const glm::mat4& localToWorld() const {
    if (dirty_) workOutPlacement();
    return world_;
  }
  // The inverse of localToWorld, worked out once per placement: an object under a parent that is
  // placed in world values every frame (a walking customer) reads its parent's each time.
  const glm::mat4& worldToLocal() const;
  // Changes whenever the world position, rotation or scale may have changed (this transform's or
  // one above it), so that a cache of something placed by it knows when to place it again.
  std::uint64_t worldVersion() const {
    localToWorld();
    return version_;
  }

 private:
  friend class World;
  friend class GameObject;

  // The local rotation, scale or parent changed: the next work-out starts from scratch.
  void markDirty();
  // Takes a rotation written to the local one, normalised; true when the local rotation changed.
  bool takeRotation(Quat rotation);
  // Only the local position changed: the next work-out may only move the placement.
  void markMoved();
  // Marks this transform and everything below it for a new work-out.
  void markPlacementDirty();
  // Works out the world values again from the local ones and the parent's.
  void workOutPlacement() const;
  // The cheap work-out of a transform that has only moved since the last one: see the source.
  bool canOnlyMove(std::uint32_t translationSigns) const;
  void moveTranslation(Vec3 translation) const;
  void detachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable Quat worldRotation_ = identityRotation();
  mutable Vec3 worldScale_{1.0f};
  mutable std::uint64_t version_ = 0;
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable std::uint64_t inverseVersion_ = 0;  // the version inverseWorld_ was worked out for
  std::uint64_t localVersion_ = 0;
  // The rotation last written, as written, and whether it normalises to localRotation_ still.
  Quat rotationWritten_ = identityRotation();
  bool rotationWrittenHeld_ = false;
  // What the last work-out started from: the parent's world version (0 at the root) and the sign
  // bits of the translation, which decide the signs of the zeros in the other columns.
  mutable std::uint64_t placedParentVersion_ = 0;
  mutable std::uint32_t placedTranslationSigns_ = 0;
  mutable bool dirty_ = true;
  // The local rotation, scale or parent changed since the last work-out (or there was none).
  mutable bool reshaped_ = true;
};

}  // namespace engine
