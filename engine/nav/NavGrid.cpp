/*
 * Baking turns floor rectangles into a grid of cells that each remember the highest floor under
 * their centre, then lowers the clearance of cells near solid boxes; queries read that result
 * without changing it. The order in a bake matters: extent and cell size first, then floors, then
 * blocks, because carving compares a box with the floor height already chosen for a cell. Heights
 * are not stored but worked out from the floor's plane at the exact point asked for. The agent
 * radius enters only in queries, through walkable, so one bake serves agents of different widths.
 */
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Starts inside out, so the first point added becomes both corners.
struct Bounds {
  Vec2 min{std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest()};
  void add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

Vec2 flat(Vec3 p) { return Vec2(p.x, p.z); }

// Positive when b points counter-clockwise from a, zero when they are parallel; the hull code
// relies on this sign.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Convex hull of the points, counter-clockwise (Andrew's monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Removes only adjacent duplicates, so it needs the sort above. An upright box gives each
  // footprint corner twice, and its eight corners shrink to four here.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // One or two points come back as they are, and distanceToHull handles both.
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const Vec2& p : points) {
    while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
    hull[k++] = p;
  }
  // The way back starts at the second-last point, since the last one already ends the lower chain.
  // The `lower` limit keeps this pass from popping points of that chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The return pass ends on the first point again, so that repeat is dropped. Points all on one
  // line leave just their two ends.
  hull.resize(k - 1);
  return hull;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A segment of zero length would divide by zero, so its start stands in for the whole of it.
  const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// 0 inside the counter-clockwise convex polygon, else the distance to its boundary.
float distanceToHull(Vec2 p, const std::vector<Vec2>& hull) {
  if (hull.size() == 1) return glm::length(p - hull[0]);
  // A hull of two points is a line with no inside; without this test, points exactly in line with
  // it would count as inside.
  bool inside = hull.size() >= 3;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i];
    const Vec2 b = hull[(i + 1) % hull.size()];
    if (cross(b - a, p - a) < 0) inside = false;
    best = std::min(best, distanceToSegment(p, a, b));
  }
  return inside ? 0.0f : best;
}

bool usable(const NavGrid::Floor& floor) {
  return floor.size.x > 0 && floor.size.y > 0 && floor.cellSize > 0 && std::isfinite(floor.cellSize);
}

// The inverse transpose keeps the normal perpendicular to the floor even when the transform scales
// its axes unequally.
Vec3 floorNormal(const glm::mat4& toWorld) {
  return glm::normalize(glm::mat3(glm::transpose(glm::inverse(toWorld))) * Vec3(0, 1, 0));
}

// Floors steeper than this (|normal.y| below it) are walls, not floors.
constexpr float kMinFloorNormalY = 0.1f;

}  // namespace

float NavGrid::Plane::heightAt(Vec2 xz) const {
  // Solves the plane equation for y. Dividing by normal.y needs a floor that is not vertical,
  // which bake ensures by its slope test. With normal (-0.6, 0.8, 0), moving 1 along x raises the
  // height by 0.6 / 0.8 = 0.75.
  return point.y - (normal.x * (xz.x - point.x) + normal.z * (xz.y - point.z)) / normal.y;
}

bool NavGrid::bake(const std::vector<Floor>& floors, const std::vector<Block>& blocks) {
  // Shared by all grids and atomic, so bakes on different threads still get different versions.
  // The first is 1, leaving 0 for a grid never baked.
  static std::atomic<std::uint64_t> bakes{0};
  version_ = ++bakes;
  cells_.clear();
  planes_.clear();
  width_ = depth_ = 0;

  std::vector<const Floor*> kept;
  Bounds bounds;
  float finest = std::numeric_limits<float>::max();
  for (const Floor& floor : floors) {
    if (!usable(floor) || std::abs(floorNormal(floor.toWorld).y) < kMinFloorNormalY) continue;
    // Cells store the floor index in 16 bits, so floors beyond that range are left out.
    if (kept.size() == static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) break;
    kept.push_back(&floor);
    finest = std::min(finest, floor.cellSize);
    const Vec2 half = floor.size * 0.5f;
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        bounds.add(flat(Vec3(floor.toWorld * glm::vec4(sx * half.x, 0, sz * half.y, 1))));
  }
  // With no floor the grid stays empty, and nothing was made coarser, hence true.
  if (kept.empty()) return true;

  const Vec2 extent = bounds.max - bounds.min;
  bool asked = true;
  cellSize_ = finest;
  auto cellsFor = [&](float cell) {
    return std::ceil(std::max(extent.x, cell) / cell) * std::ceil(std::max(extent.y, cell) / cell);
  };
  // Each round cuts the count by roughly 1.25 squared. A 1000 by 1000 area at 0.25 needs 16
  // million cells; four rounds bring the cell to about 0.61 and the count to about 2.7 million.
  while (cellsFor(cellSize_) > static_cast<double>(kMaxCells)) {
    cellSize_ *= 1.25f;
    asked = false;
  }
  origin_ = bounds.min;
  width_ = std::max(1, static_cast<int>(std::ceil(extent.x / cellSize_)));
  depth_ = std::max(1, static_cast<int>(std::ceil(extent.y / cellSize_)));
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), Cell{});

  for (const Floor* floor : kept) {
    // The plane must be in place before markFloor, which looks it up by this index.
    planes_.push_back({Vec3(floor->toWorld * glm::vec4(0, 0, 0, 1)), floorNormal(floor->toWorld)});
    markFloor(*floor, static_cast<std::int16_t>(planes_.size() - 1));
  }
  for (const Block& block : blocks) carve(block);
  return asked;
}

void NavGrid::markFloor(const Floor& floor, std::int16_t floorIndex) {
  const glm::mat4 toLocal = glm::inverse(floor.toWorld);
  const Vec2 half = floor.size * 0.5f;
  // Lets a cell centre lying on the floor's edge count as on it despite rounding; it grows with
  // the floor because rounding errors do too.
  const float tolerance = 1e-4f * std::max(1.0f, std::max(half.x, half.y));
  const Plane& plane = planes_[static_cast<std::size_t>(floorIndex)];
  Bounds bounds;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      bounds.add(flat(Vec3(floor.toWorld * glm::vec4(sx * half.x, 0, sz * half.y, 1))));
  const auto cell = [&](float world, float origin, int count) {
    // A floor reaching the grid's far edge gives an index equal to `count`, which the clamp brings
    // back to the last cell.
    return std::clamp(static_cast<int>(std::floor((world - origin) / cellSize_)), 0, count - 1);
  };
  // The floor's local coordinates of a point on its plane are affine in world x and z.
  const auto localAt = [&](Vec2 xz) { return Vec3(toLocal * glm::vec4(xz.x, plane.heightAt(xz), xz.y, 1)); };
  // Three samples fix the affine map, so the loop needs two scaled additions per cell instead of a
  // matrix product.
  const Vec3 base = localAt(Vec2(0, 0));
  const Vec3 perX = localAt(Vec2(1, 0)) - base;
  const Vec3 perZ = localAt(Vec2(0, 1)) - base;
  for (int z = cell(bounds.min.y, origin_.y, depth_); z <= cell(bounds.max.y, origin_.y, depth_); ++z) {
    for (int x = cell(bounds.min.x, origin_.x, width_); x <= cell(bounds.max.x, origin_.x, width_); ++x) {
      const Vec2 centre = cellCentre(x, z);
      const Vec3 local = base + perX * centre.x + perZ * centre.y;
      if (std::abs(local.x) > half.x + tolerance || std::abs(local.z) > half.y + tolerance) continue;
      const float height = plane.heightAt(centre);
      // At equal heights the floor marked earlier keeps the cell, as the comparison is strict.
      Cell& target = cells_[index(x, z)];
      // Where floors overlap, the highest one is the floor.
      if (target.floor < 0 || height > planes_[static_cast<std::size_t>(target.floor)].heightAt(centre))
        target.floor = floorIndex;
    }
  }
}

// Lowers the clearance of cells near the box and never raises it, so blocks may come in any order.
// Height is tested per cell: on a ramp, one box may block the high end and leave the low end free
// to pass under.
void NavGrid::carve(const Block& block) {
  std::vector<Vec2> footprint;
  float bottom = std::numeric_limits<float>::max();
  float top = std::numeric_limits<float>::lowest();
  Bounds bounds;
  for (const Vec3& corner : block.corners) {
    footprint.push_back(flat(corner));
    bounds.add(flat(corner));
    bottom = std::min(bottom, corner.y);
    top = std::max(top, corner.y);
  }
  const std::vector<Vec2> hull = convexHull(std::move(footprint));
  // The range is widened by kMaxClearance because a box affects cells up to that far from its
  // footprint.
  const auto firstCell = [&](float world, float origin) {
    return static_cast<int>(std::floor((world - kMaxClearance - origin) / cellSize_));
  };
  const auto lastCell = [&](float world, float origin) {
    return static_cast<int>(std::floor((world + kMaxClearance - origin) / cellSize_));
  };
  // For a box far off the grid the clamped range is empty and the loops do not run.
  const int x0 = std::max(0, firstCell(bounds.min.x, origin_.x));
  const int z0 = std::max(0, firstCell(bounds.min.y, origin_.y));
  const int x1 = std::min(width_ - 1, lastCell(bounds.max.x, origin_.x));
  const int z1 = std::min(depth_ - 1, lastCell(bounds.max.y, origin_.y));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      Cell& cell = cells_[index(x, z)];
      if (cell.floor < 0) continue;
      const Vec2 centre = cellCentre(x, z);
      // The distance to the footprint's bounding box is a cheap lower bound of the distance to it.
      const Vec2 outside = glm::max(glm::max(bounds.min - centre, centre - bounds.max), Vec2(0.0f));
      // A cell whose clearance is already no more than this bound cannot be lowered, so the exact
      // distance is skipped.
      if (glm::dot(outside, outside) >= cell.clearance * cell.clearance) continue;
      const float height = planes_[static_cast<std::size_t>(cell.floor)].heightAt(centre);
      if (top <= height + kMinBlockHeight || bottom >= height + kAgentHeight) continue;
      cell.clearance = std::min(cell.clearance, distanceToHull(centre, hull));
    }
  }
}

bool NavGrid::cellOf(Vec2 xz, int& x, int& z) const {
  if (empty()) return false;
  // Kept as floats until the range test has passed: converting a huge or NaN value to int would be
  // undefined. On failure x and z are left untouched.
  const float fx = std::floor((xz.x - origin_.x) / cellSize_);
  const float fz = std::floor((xz.y - origin_.y) / cellSize_);
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_)))
    return false;
  x = static_cast<int>(fx);
  z = static_cast<int>(fz);
  return true;
}

Vec2 NavGrid::cellCentre(int x, int z) const {
  return origin_ + (Vec2(static_cast<float>(x), static_cast<float>(z)) + 0.5f) * cellSize_;
}

bool NavGrid::onFloor(int x, int z) const { return inside(x, z) && cells_[index(x, z)].floor >= 0; }

// Zero outside the grid, but a cell inside it with no floor still reports kMaxClearance, since
// carving skips it; use walkable to ask whether an agent fits.
float NavGrid::clearance(int x, int z) const { return inside(x, z) ? cells_[index(x, z)].clearance : 0.0f; }

bool NavGrid::walkable(int x, int z, float radius) const {
  if (!inside(x, z)) return false;
  const Cell& cell = cells_[index(x, z)];
  // Clearance never exceeds kMaxClearance, so without the cap of 1.35 an agent of radius 1.5 or
  // more could stand nowhere. The strict comparison also keeps radius 0 out of cells whose centre
  // lies inside a block, where clearance is 0.
  return cell.floor >= 0 && cell.clearance > std::min(radius, kMaxClearance * 0.9f);
}

bool NavGrid::walkableAt(Vec2 xz, float radius) const {
  int x = 0, z = 0;
  return cellOf(xz, x, z) && walkable(x, z, radius);
}

std::optional<float> NavGrid::floorHeight(Vec2 xz) const {
  int x = 0, z = 0;
  if (!cellOf(xz, x, z) || !onFloor(x, z)) return std::nullopt;
  return planes_[static_cast<std::size_t>(cells_[index(x, z)].floor)].heightAt(xz);
}

Vec3 NavGrid::clampIntoCell(Vec3 point, int x, int z) const {
  const Vec2 low = origin_ + Vec2(static_cast<float>(x), static_cast<float>(z)) * cellSize_;
  // Keeps the result off the shared edges, so that rounding does not make cellOf place it in the
  // next cell.
  const float hair = cellSize_ * 1e-3f;
  const Vec2 xz(std::clamp(point.x, low.x + hair, low.x + cellSize_ - hair),
                std::clamp(point.z, low.y + hair, low.y + cellSize_ - hair));
  const float height =
      onFloor(x, z) ? planes_[static_cast<std::size_t>(cells_[index(x, z)].floor)].heightAt(xz) : point.y;
  return Vec3(xz.x, height, xz.y);
}

std::optional<Vec3> NavGrid::nearestWalkable(Vec3 point, float radius) const {
  if (empty()) return std::nullopt;
  const Vec2 xz = flat(point);
  int cx = 0, cz = 0;
  // A point already in a walkable cell keeps its x and z and only takes the floor's height. A
  // walkable cell has a floor, so the height is present.
  if (cellOf(xz, cx, cz) && walkable(cx, cz, radius)) return Vec3(xz.x, *floorHeight(xz), xz.y);

  // Rings of cells around the nearest grid cell. Projecting onto the grid only brings points
  // closer, so ring k (at least k - 1 cells from the projection) cannot beat a distance below that.
  const Vec2 low = origin_;
  const Vec2 high = origin_ + Vec2(static_cast<float>(width_), static_cast<float>(depth_)) * cellSize_;
  // cellOf excludes the far edges, so the projection is pulled slightly inside them.
  const Vec2 projected = glm::clamp(xz, low, high - cellSize_ * 1e-3f);
  cellOf(projected, cx, cz);
  const int lastRing = std::max(std::max(cx, width_ - 1 - cx), std::max(cz, depth_ - 1 - cz));
  float best = std::numeric_limits<float>::max();
  int bestX = -1, bestZ = -1;
  const auto consider = [&](int x, int z) {
    if (!walkable(x, z, radius)) return;
    // Measured from the original point, not its projection, so the choice is right for points off
    // the grid too.
    const float distance = glm::length(flat(clampIntoCell(point, x, z)) - xz);
    if (distance < best) {
      best = distance;
      bestX = x;
      bestZ = z;
    }
  };
  for (int ring = 0; ring <= lastRing; ++ring) {
    // The first hit does not end the search, as a corner of one ring can be farther than a side of
    // the next. With cells of 0.25 and a best of 0.3, ring 2 is still read (0.25) and ring 3 is
    // not (0.5).
    if (bestX >= 0 && static_cast<float>(ring - 1) * cellSize_ > best) break;
    if (ring == 0) {
      consider(cx, cz);
      continue;
    }
    for (int x = cx - ring; x <= cx + ring; ++x) {
      consider(x, cz - ring);
      consider(x, cz + ring);
    }
    // The rows above include the ring's corners, so the columns leave them out.
    for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
      consider(cx - ring, z);
      consider(cx + ring, z);
    }
  }
  if (bestX < 0) return std::nullopt;
  return clampIntoCell(point, bestX, bestZ);
}

bool NavGrid::clearLine(Vec2 from, Vec2 to, float radius) const {
  int x = 0, z = 0, endX = 0, endZ = 0;
  if (!cellOf(from, x, z) || !cellOf(to, endX, endZ)) return false;
  if (!walkable(x, z, radius) || !walkable(endX, endZ, radius)) return false;
  // An agent's step in a frame mostly stays within its cell.
  if (x == endX && z == endZ) return true;
  // Grid traversal (Amanatides and Woo) in cell units.
  const Vec2 a = (from - origin_) / cellSize_;
  const Vec2 d = (to - origin_) / cellSize_ - a;
  const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int stepZ = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  constexpr float kNever = std::numeric_limits<float>::max();
  // Progress runs from 0 at `from` to 1 at `to`; this is the share of it spent crossing one cell.
  // With d.x = 4 it is 0.25, and starting at a.x = 2.3 the first crossing comes at 0.7 * 0.25 =
  // 0.175.
  const float deltaX = stepX != 0 ? 1.0f / std::abs(d.x) : kNever;
  const float deltaZ = stepZ != 0 ? 1.0f / std::abs(d.y) : kNever;
  float nextX = stepX > 0 ? (static_cast<float>(x) + 1 - a.x) * deltaX
                          : (stepX < 0 ? (a.x - static_cast<float>(x)) * deltaX : kNever);
  float nextZ = stepZ > 0 ? (static_cast<float>(z) + 1 - a.y) * deltaZ
                          : (stepZ < 0 ? (a.y - static_cast<float>(z)) * deltaZ : kNever);
  // Bounds the walk even if rounding makes it miss the end cell. A corner crossing moves along
  // both axes and so counts as two steps.
  const int maxSteps = std::abs(endX - x) + std::abs(endZ - z);
  constexpr float kTie = 1e-5f;
  for (int steps = 0; steps < maxSteps && (x != endX || z != endZ); ++steps) {
    if (std::abs(nextX - nextZ) < kTie) {
      // Through a cell corner: the two cells beside it must be free as well.
      if (!walkable(x + stepX, z, radius) || !walkable(x, z + stepZ, radius)) return false;
      x += stepX;
      z += stepZ;
      nextX += deltaX;
      nextZ += deltaZ;
      ++steps;
    } else if (nextX < nextZ) {
      x += stepX;
      nextX += deltaX;
    } else {
      z += stepZ;
      nextZ += deltaZ;
    }
    if (!walkable(x, z, radius)) return false;
  }
  return true;
}

}  // namespace engine
