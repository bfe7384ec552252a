#pragma once

#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"

namespace engine {

// A collider's shape placed in the world: an oriented box, a sphere, or a capsule (a segment swept
// by a radius; a sphere is a capsule whose segment is a single point).
struct WorldShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Sphere;
  Vec3 center{0.0f};                   // box centre, sphere centre, capsule midpoint
  Vec3 halfExtents{0.0f};              // box only, along the box's own axes
  Quat rotation = identityRotation();  // box only
  Vec3 segmentA{0.0f};                 // sphere and capsule: the core segment
  Vec3 segmentB{0.0f};
  float radius = 0.0f;  // sphere and capsule

  static WorldShape box(Vec3 center, Vec3 halfExtents, Quat rotation);
  static WorldShape sphere(Vec3 center, float radius);
  static WorldShape capsule(Vec3 endA, Vec3 endB, float radius);

  Bounds bounds() const;
};

// True when the two shapes touch or overlap.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

// Squared distance between the closest points of segments [p1, q1] and [p2, q2].
float segmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

// Squared distance from segment [a, b] to a box (centre, half extents, rotation); 0 when they meet.
float segmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box);

}  // namespace engine
