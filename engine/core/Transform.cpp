#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/SameBits.h"

namespace engine {

// Only the local placement is copied. The parent, children and cached world values keep their
// defaults, so the copy is not linked into the source's hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the upward walks in isChildOf, root and localToWorld run forever. isChildOf
  // does not count the transform itself, hence the separate test.
  if (parent && (parent == this || parent->isChildOf(*this))) {
    Log::error("'" + gameObject().name() + "' cannot become a child of its own descendant '" +
               parent->gameObject().name() + "'");
    return;
  }
  // Read before the links change, because afterwards these would give the placement under the new
  // parent. Reading also cleans this transform, so the markDirty below does not stop early.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  detachFromParent();
  world().changedStructure();
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    world().attachRoot(gameObject());
  markDirty();

  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes a local scale of 3. Where the parent's
    // scale is 0 no quotient exists, so the world value is used as it is.
    auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    setLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)});
  }
  world().updateActiveInHierarchy(gameObject());
}

// Leaves the transform in neither list, so the caller must attach it somewhere afterwards, as
// setParent does.
void Transform::detachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else {
    world().detachRoot(gameObject());
  }
}

// Matches one level per segment: "Door/Handle" looks for a child "Door", then for "Handle" among
// that child's children. An empty path returns this transform. Among children of the same name the
// first is taken, with no return to the others if a later segment fails.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Roots report 0 whatever their place among the roots; for a child this is a linear search.
std::size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setAsLastSibling() {
  std::vector<Transform*>* siblings = parent_ ? &parent_->children_ : nullptr;
  if (!siblings) {
    world().detachRoot(gameObject());
    world().attachRoot(gameObject());
    return;
  }
  siblings->erase(std::remove(siblings->begin(), siblings->end(), this), siblings->end());
  // No markDirty is needed, as sibling order has no part in the world placement.
  siblings->push_back(this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* at = parent_; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return *at;
}

// Animated parts and turning objects write the same rotation frame after frame: the last one
// written is kept, and while its normalised value is the one held, writing it again is known to
// change nothing without normalising it again.
bool Transform::takeRotation(Quat rotation) {
  if (rotationWrittenHeld_ && sameBits(rotation, rotationWritten_)) return false;
  // glm::normalize bit for bit. A rotation whose squared length is exactly 1 (most are: they come
  // from poses and turns already normalised) has a length and an inverse length of exactly 1, and
  // multiplying by 1 leaves every component as it was: no square root or division is needed.
  const float lengthSquared = glm::dot(rotation, rotation);
  const Quat normalized = lengthSquared == 1.0f ? rotation : glm::normalize(rotation);
  const bool changed = normalized != localRotation_;
  if (changed) localRotation_ = normalized;
  rotationWritten_ = rotation;
  // The normalised value is the one held now, unless it is NaN (equal to nothing): only a rotation
  // with a NaN or an infinity in it has one, and its squared length is not finite.
  rotationWrittenHeld_ = std::isfinite(lengthSquared);
  return changed;
}

// Writing the value a transform already has changes nothing: the world values below stay cached.
void Transform::setLocalPosition(Vec3 position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  ++localVersion_;
  markMoved();
}
void Transform::setLocalRotation(Quat rotation) {
  if (!takeRotation(rotation)) return;
  ++localVersion_;
  markDirty();
}
void Transform::setLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  ++localVersion_;
  markDirty();
}
void Transform::setLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
  // Each value is taken only when it differs, as its own setter does (a zero that only changes sign
  // stays as it was).
  const bool newRotation = takeRotation(rotation);
  const bool newPosition = position != localPosition_;
  const bool newScale = scale != localScale_;
  if (!newPosition && !newRotation && !newScale) return;
  if (newPosition) localPosition_ = position;
  if (newScale) localScale_ = scale;
  ++localVersion_;
  if (newRotation || newScale)
    markDirty();
  else
    markMoved();
}

Vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat(glm::radians(degrees))); }

namespace {

std::uint64_t placementsWorkedOut = 0;  // gives every new world placement its own version

// Sums of zeros are followed by their sign bits: a product with a zero is a zero signed like the
// other factor (times the zero's own sign), and a sum of zeros is -0 only when every one of them is.
std::uint32_t signOf(float value) { return std::bit_cast<std::uint32_t>(value) & 0x80000000u; }
// `value` plus a sum of zeros of sign `zerosSign`: any value but a zero stays as it is.
float plusZeros(float value, std::uint32_t zerosSign) { return value + std::bit_cast<float>(zerosSign); }

// The local placement, bit for bit what translate(position) * rotation * scale leaves when written
// as three products of glm's 4x4 matrices, without their hundred-odd multiplications by zero and
// one. Each entry of those products is one real product plus products with a zero; the zeros only
// decide the sign of an entry that comes out zero (a rotation about one axis has several), so only
// their signs are worked out here. Holds for finite values (no infinity or NaN in the pose).
// `t` is the translation column: the local position plus 0, so that a coordinate of -0 is +0.
glm::mat4 localPlacement(Vec3 t, Quat rotation, Vec3 scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  // translate * rotation: column j, row i is r[j][i], plus zeros signed like t[i] and like the
  // other two entries of r's column j.
  glm::mat3 turned;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      turned[j][i] = plusZeros(r[j][i], signOf(t[i]) & signOf(r[j][(i + 1) % 3]) & signOf(r[j][(i + 2) % 3]));
  // ... * scale: column j is scaled by scale[j]; its zeros are signed like scale[j] too.
  glm::mat4 local;
  for (int j = 0; j < 3; ++j) {
    const std::uint32_t flip = signOf(scale[j]);
    for (int i = 0; i < 3; ++i)
      local[j][i] =
          plusZeros(turned[j][i] * scale[j], (signOf(t[i]) ^ flip) & (signOf(turned[(j + 1) % 3][i]) ^ flip) &
                                                 (signOf(turned[(j + 2) % 3][i]) ^ flip));
    local[j][3] = std::bit_cast<float>(flip);
  }
  local[3] = glm::vec4(t, 1.0f);
  return local;
}

// The sign bits of a translation's three coordinates, one bit each.
std::uint32_t signsOf(Vec3 t) { return signOf(t.x) >> 31 | signOf(t.y) >> 30 | signOf(t.z) >> 29; }

}  // namespace

// An object that only moved since its last work-out (a walking customer, most frames) keeps the
// other three columns of its placement: they come from its rotation and scale, the parent's
// placement, and of the translation only the signs of its coordinates (through the signs of the
// zeros above). Its world rotation and scale stay too.
bool Transform::canOnlyMove(std::uint32_t translationSigns) const {
  if (reshaped_ || translationSigns != placedTranslationSigns_) return false;
  return (parent_ ? parent_->worldVersion() : 0) == placedParentVersion_;
}

// The translation column of parent * local, summed in the order glm's product of two 4x4 matrices
// sums it, so that it comes out bit for bit as the whole product would.
void Transform::moveTranslation(Vec3 t) const {
  if (!parent_) {
    world_[3] = glm::vec4(t, 1.0f);
    return;
  }
  const glm::mat4& above = parent_->world_;  // clean: canOnlyMove read its version
  world_[3] = above[0] * t.x + above[1] * t.y + above[2] * t.z + above[3] * 1.0f;
}

void Transform::workOutPlacement() const {
  const Vec3 t = localPosition_ + 0.0f;
  const std::uint32_t translationSigns = signsOf(t);
  if (canOnlyMove(translationSigns)) {
    moveTranslation(t);
  } else {
    const glm::mat4 local = localPlacement(t, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    placedParentVersion_ = parent_ ? parent_->version_ : 0;
    placedTranslationSigns_ = translationSigns;
    reshaped_ = false;
  }
  version_ = ++placementsWorkedOut;
  dirty_ = false;
}

const glm::mat4& Transform::worldToLocal() const {
  const std::uint64_t placement = worldVersion();  // never 0 once worked out
  if (inverseVersion_ != placement) {
    inverseWorld_ = glm::inverse(world_);
    inverseVersion_ = placement;
  }
  return inverseWorld_;
}

void Transform::setPosition(Vec3 position) {
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

const Quat& Transform::worldRotationInverse() const {
  const std::uint64_t placement = worldVersion();  // never 0 once worked out
  if (inverseRotationVersion_ != placement) {
    inverseRotation_ = glm::inverse(worldRotation_);
    inverseRotationVersion_ = placement;
  }
  return inverseRotation_;
}

void Transform::setRotation(Quat rotation) {
  setLocalRotation(parent_ ? parent_->worldRotationInverse() * rotation : rotation);
}

// Angles are derived from the quaternion, so they may differ from those last set while describing
// the same rotation.
Vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(Quat(glm::radians(degrees))); }

void Transform::setPositionAndRotation(Vec3 position, Quat rotation) {
  setPosition(position);
  setRotation(rotation);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::translate(Vec3 delta, bool selfSpace) {
  // Self space turns delta by the rotation only; scale does not lengthen the move.
  setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  const Vec3 direction = worldPoint - position();
  // Closer than about 0.00001 units there is no usable direction, and normalizing a zero vector
  // would give NaN, so the rotation stays as it is.
  if (glm::dot(direction, direction) < 1e-10f) return;
  // glm looks down -Z; the engine's forward is +Z.
  setRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::markDirty() {
  reshaped_ = true;
  markPlacementDirty();
}

void Transform::markMoved() { markPlacementDirty(); }

void Transform::markPlacementDirty() {
  // A dirty transform's descendants are always dirty too (reading a child cleans its parents
  // first), so the walk can stop at the first dirty one. The children's own values are as they
  // were: their parent's new version tells their work-out that it must start from scratch.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->markPlacementDirty();
}

}  // namespace engine
