/*
 * Builds world-space boxes, spheres and capsules and decides whether two of them touch or overlap.
 * shapesOverlap picks the test by kind: spheres and capsules are both a core segment with a
 * radius, so a squared distance is compared with a squared reach, while two boxes go through a
 * separating-axis test. No state is kept between calls.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Expects p in the box's own frame. Axes on which p lies within the box count as zero: p (3, 0, 0)
// with half extents of 1 gives 4, and a point inside gives exactly 0.
float pointBoxDistanceSq(Vec3 p, Vec3 half) {
  const Vec3 outside = glm::max(glm::abs(p) - half, Vec3(0.0f));
  return glm::dot(outside, outside);
}

bool isSegmentShape(const WorldShape& s) { return s.kind != WorldShape::Kind::Box; }

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation);
  const glm::mat3 rb = glm::mat3_cast(b.rotation);
  // r[i][j]: b's axis j expressed in a's frame, along a's axis i.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(ra[i], rb[j]);
      absR[i][j] = std::abs(r[i][j]) + kEpsilon;  // keeps near-parallel edges from false separations
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2])};
  const Vec3& ha = a.halfExtents;
  const Vec3& hb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb_i = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb_i) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra_j = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra_j + hb[j]) return false;
  }
  // Each axis here is perpendicular to a's axis i and b's axis j, so only the other two axes of
  // each box add to its extent. The axis is left unnormalised, since its length scales both sides
  // of the comparison.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float extentA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float extentB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (distance > extentA + extentB) return false;
    }
  }
  return true;
}

}  // namespace

WorldShape WorldShape::box(Vec3 center, Vec3 halfExtents, Quat rotation) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // A negative half extent would shrink the box in the overlap tests instead of widening it.
  s.halfExtents = glm::abs(halfExtents);
  s.rotation = rotation;
  return s;
}

WorldShape WorldShape::sphere(Vec3 center, float radius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  // Both segment ends must be set too: the overlap tests and bounds() read them, not the centre.
  s.center = s.segmentA = s.segmentB = center;
  s.radius = std::abs(radius);
  return s;
}

WorldShape WorldShape::capsule(Vec3 endA, Vec3 endB, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.center = (endA + endB) * 0.5f;
  s.segmentA = endA;
  s.segmentB = endB;
  s.radius = std::abs(radius);
  return s;
}

Bounds WorldShape::bounds() const {
  if (kind == Kind::Box) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Each world axis sums the reach of all three box axes: a unit half-extent cube turned 45
    // degrees about y reaches about 1.414 along x and z, and 1 along y.
    const Vec3 extent = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                        glm::abs(axes[2]) * halfExtents.z;
    return {center - extent, center + extent};
  }
  const Vec3 r(radius);
  return {glm::min(segmentA, segmentB) - r, glm::max(segmentA, segmentB) + r};
}

float segmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  // Closest points of two segments, clamping the line parameters into [0, 1].
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) {
    return glm::dot(r, r);
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments make denom vanish; any s then serves as a start, and 0 is taken. The
      // clamps on t below correct it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, s no longer matches it and is solved
      // again as the point of the first segment nearest that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

float segmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box) {
  // The conjugate undoes the rotation only for a unit quaternion, so box.rotation must be
  // normalised.
  const Quat toLocal = glm::conjugate(box.rotation);
  const Vec3 la = toLocal * (a - box.center);
  const Vec3 lb = toLocal * (b - box.center);
  const Vec3 half = box.halfExtents;
  // An end inside the box, or a segment that is a single point (a sphere), settles it at once.
  const float fromA = pointBoxDistanceSq(la, half);
  if (fromA == 0.0f || la == lb) return fromA;
  const float fromB = pointBoxDistanceSq(lb, half);
  if (fromB == 0.0f) return 0.0f;
  // The distance from a point moving along the segment to a convex box is a convex function of
  // the segment parameter, so a ternary search finds its minimum.
  float lo = 0.0f;
  float hi = 1.0f;
  // Each pass keeps two thirds of the range, so the width limit is met after about 29 passes,
  // before the cap of 40.
  for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
    const float m1 = lo + (hi - lo) / 3.0f;
    const float m2 = hi - (hi - lo) / 3.0f;
    const float f1 = pointBoxDistanceSq(la + (lb - la) * m1, half);
    const float f2 = pointBoxDistanceSq(la + (lb - la) * m2, half);
    if (f1 == 0.0f || f2 == 0.0f) return 0.0f;
    if (f1 < f2)
      hi = m2;
    else
      lo = m1;
  }
  // The search closes in on an end without reaching it, so the exact end distances are compared as
  // well.
  return std::min(std::min(fromA, fromB), pointBoxDistanceSq(la + (lb - la) * ((lo + hi) * 0.5f), half));
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (isSegmentShape(a) && isSegmentShape(b)) {
    // Shapes that just touch count: two spheres of radius 0.5 with centres 1 apart give 1 <= 1.
    const float reach = a.radius + b.radius;
    return segmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= reach * reach;
  }
  if (isSegmentShape(a)) return segmentBoxDistanceSq(a.segmentA, a.segmentB, b) <= a.radius * a.radius;
  if (isSegmentShape(b)) return segmentBoxDistanceSq(b.segmentA, b.segmentB, a) <= b.radius * b.radius;
  return boxesOverlap(a, b);
}

}  // namespace engine
