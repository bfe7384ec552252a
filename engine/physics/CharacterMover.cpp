#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
constexpr float kFloorHeight = 0.0f;
constexpr float kSkin = 0.01f;  // tops this close under the feet carry the character, not block it
constexpr int kPushPasses = 4;
constexpr int kMaxSubsteps = 64;

Vec2 flat(Vec3 v) { return {v.x, v.z}; }
}  // namespace

// A solid shape seen from above: a circle or a turned rectangle on the ground plane, standing from
// `bottom` to `top`. Upright boxes and capsules are exact; tilted ones use their bounding box.
struct CharacterMover::Blocker {
  bool round = false;
  Vec2 center{0.0f};
  Vec2 axisU{1.0f, 0.0f};  // the rectangle's first axis; the second is at right angles to it
  Vec2 half{0.0f};
  float radius = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;

  // How far, and which way, a circle must move to stop overlapping this shape; false if it does not.
  bool pushOut(Vec2 circle, float circleRadius, Vec2& direction, float& depth) const {
    if (round) {
      const Vec2 away = circle - center;
      const float distance = glm::length(away);
      depth = circleRadius + radius - distance;
      direction = distance > 1e-6f ? away / distance : Vec2(1.0f, 0.0f);
      return depth > 0.0f;
    }
    const Vec2 axisV(-axisU.y, axisU.x);
    const Vec2 rel = circle - center;
    const Vec2 local(glm::dot(rel, axisU), glm::dot(rel, axisV));
    const Vec2 closest = glm::clamp(local, -half, half);
    const Vec2 away = local - closest;
    const float distance = glm::length(away);
    Vec2 localDirection;
    if (distance > 1e-6f) {
      depth = circleRadius - distance;
      localDirection = away / distance;
    } else {
      // The centre is inside: leave through the nearest side.
      const Vec2 room = half - glm::abs(local);
      const int axis = room.x < room.y ? 0 : 1;
      depth = circleRadius + room[axis];
      localDirection = Vec2(0.0f);
      localDirection[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    }
    direction = axisU * localDirection.x + axisV * localDirection.y;
    return depth > 0.0f;
  }
};

WorldShape CharacterMover::worldShape() const {
  return CapsuleCollider::placeCapsule(transform(), center, radius, height);
}

void CharacterMover::collectBlockers(const Bounds& reach, std::vector<Blocker>& out) const {
  out.clear();
  const PhysicsSystem* physics = world().system<PhysicsSystem>();
  if (!physics) return;
  for (const Collider* collider : physics->colliders()) {
    if (collider == this || collider->isTrigger) continue;
    const auto [shape, bounds] = collider->placement();
    if (!bounds.overlaps(reach)) continue;
    // Things the character carries move with it and never stop it.
    if (&collider->transform() == &transform() || collider->transform().isChildOf(transform())) continue;
    Blocker b;
    b.bottom = bounds.min.y;
    b.top = bounds.max.y;
    b.center = flat(bounds.center());
    b.half = flat(bounds.size()) * 0.5f;
    if (shape.kind == WorldShape::Kind::Box) {
      const Vec3 up = shape.rotation * Vec3(0.0f, 1.0f, 0.0f);
      const Vec2 side = flat(shape.rotation * Vec3(1.0f, 0.0f, 0.0f));
      if (std::abs(up.y) > 0.999f && glm::length(side) > 1e-6f) {
        b.center = flat(shape.center);
        b.axisU = glm::normalize(side);
        b.half = Vec2(shape.halfExtents.x, shape.halfExtents.z);
      }
    } else {
      const Vec3 axis = shape.segmentB - shape.segmentA;
      const float length = glm::length(axis);
      if (length < 1e-6f || std::abs(axis.y) > 0.99f * length) {
        b.round = true;
        b.center = flat(shape.center);
        b.radius = shape.radius;
      }
    }
    out.push_back(b);
  }
}

void CharacterMover::move(Vec3 displacement) {
  Transform& t = transform();
  const Vec3 start = t.position();
  const WorldShape body = worldShape();
  const float r = body.radius;
  const float feet = std::min(body.segmentA.y, body.segmentB.y) - r - start.y;
  const float head = std::max(body.segmentA.y, body.segmentB.y) + r - start.y;
  const Vec2 offset = flat(body.center) - flat(start);

  Bounds reach = body.bounds();
  reach.include({reach.min + displacement, reach.max + displacement});
  reach.min -= Vec3(kSkin);
  reach.max += Vec3(kSkin);
  // Kept from call to call, so that moving allocates nothing once it has met the most blockers.
  static thread_local std::vector<Blocker> blockers;
  collectBlockers(reach, blockers);

  // Walls: anything solid that reaches into the character's height band, met in small steps so
  // that a fast move cannot pass through a thin wall.
  const float oldBottom = start.y + feet;
  const float bandLow = oldBottom + kSkin;
  const float bandHigh = start.y + head;
  const Vec2 planar = flat(displacement);
  const float stepLength = std::max(r * 0.25f, 1e-3f);
  const int steps =
      std::clamp(static_cast<int>(std::ceil(glm::length(planar) / stepLength)), 1, kMaxSubsteps);
  Vec2 circle = flat(start) + offset;
  for (int s = 0; s < steps; ++s) {
    circle += planar / static_cast<float>(steps);
    for (int pass = 0; pass < kPushPasses; ++pass) {
      bool pushed = false;
      for (const Blocker& b : blockers) {
        if (b.top <= bandLow || b.bottom >= bandHigh) continue;
        Vec2 direction;
        float depth = 0.0f;
        if (!b.pushOut(circle, r, direction, depth)) continue;
        circle += direction * depth;
        pushed = true;
      }
      if (!pushed) break;
    }
  }

  // Height: the caller's, but not below the floor or the top of a solid the character stands on.
  float support = oldBottom >= kFloorHeight - kSkin ? kFloorHeight : -std::numeric_limits<float>::infinity();
  for (const Blocker& b : blockers) {
    if (b.top > oldBottom + kSkin || b.top <= support) continue;
    Vec2 direction;
    float depth = 0.0f;
    if (b.pushOut(circle, r, direction, depth)) support = b.top;
  }
  const float newBottom = std::max(oldBottom + displacement.y, support);
  grounded_ = newBottom <= support + kSkin;

  const Vec2 end = circle - offset;
  const Vec3 finish(end.x, start.y + (newBottom - oldBottom), end.y);
  t.setPosition(finish);
  const double dt = world().time().deltaTime();
  velocity_ = dt > 0 ? (finish - start) / static_cast<float>(dt) : Vec3(0.0f);
}

WOOLWOOD_COMPONENT(CharacterMover)

}  // namespace engine
