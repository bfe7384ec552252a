/*
 * Turns a start, a destination and an agent radius into a short list of corners over walkable
 * ground. Planning snaps both ends onto that ground, then readies the passability layer for the
 * radius, and only then turns points into node numbers, because that step sets the stride they
 * depend on. The search leaves parent links in the nodes, which are walked back into cells, turned
 * into points and thinned to corners. The stages hand results on in member arrays, so their order
 * matters and one object runs one plan at a time.
 */
#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace engine {
namespace {

// Step costs in tenths of a cell: diagonal steps cost 14 (the square root of two, rounded).
constexpr std::int32_t kStraight = 10;
constexpr std::int32_t kDiagonal = 14;

// Drops the height: the y of the result holds the world z.
Vec2 flat(Vec3 p) { return Vec2(p.x, p.z); }

}  // namespace

// Leaves the layer for this radius and grid version at the front of layers_, where the later
// stages read it. Radii are compared exactly, so 0.5 and 0.51 take two layers.
void NavPathfinder::prepare(const NavGrid& grid, float radius) {
  stride_ = grid.width() + 2;
  const std::size_t count = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(grid.depth() + 2);
  if (nodes_.size() != count) {
    nodes_.assign(count, Node{});
    stamp_ = 0;
    // The largest sizes a plan on this grid can reach (see open_), so that planning never grows them.
    open_.reserve(8 * count + 1);
    path_.reserve(count);
    points_.reserve(count + 2);
  }
  // A new stamp makes the marks of earlier searches stale at once, so nodes need no clearing
  // between plans. Zero is skipped because a fresh Node holds it in seen and closed and would look
  // already visited.
  if (++stamp_ == 0) {  // the stamp wrapped: forget every old search
    std::fill(nodes_.begin(), nodes_.end(), Node{});
    stamp_ = 1;
  }
  const auto found = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& layer) {
    return layer.radius == radius && layer.version == grid.version() && layer.passable.size() == count;
  });
  if (found != layers_.end()) {
    // With layers A, B, C and C found, the order becomes C, A, B, so the last one is the longest
    // unused.
    std::rotate(layers_.begin(), found, found + 1);
    return;
  }
  if (layers_.size() == kLayers) layers_.pop_back();
  layers_.insert(layers_.begin(), Layer{});
  Layer& layer = layers_.front();
  layer.radius = radius;
  layer.version = grid.version();
  // The loops below fill in real cells only, so the border stays blocked.
  layer.passable.assign(count, 0);
  for (int z = 0; z < grid.depth(); ++z)
    for (int x = 0; x < grid.width(); ++x)
      layer.passable[static_cast<std::size_t>(node(x, z))] = grid.walkable(x, z, radius) ? 1 : 0;
  labelAreas(layer);
}

// Flood fill with an explicit stack. Its step rules must match those in search(), or two cells
// with one number might have no path between them. Only passable cells are expanded and the border
// is blocked, so neighbour indices stay inside the arrays.
void NavPathfinder::labelAreas(Layer& layer) {
  const std::int32_t s = stride_;
  const std::uint8_t* passable = layer.passable.data();
  layer.area.assign(layer.passable.size(), 0);
  std::uint32_t* area = layer.area.data();
  std::uint32_t areas = 0;
  for (std::size_t seed = 0; seed < layer.passable.size(); ++seed) {
    if (!passable[seed] || area[seed]) continue;
    area[seed] = ++areas;
    stack_.assign(1, static_cast<std::int32_t>(seed));
    const auto reach = [&](std::int32_t next) {
      if (!passable[next] || area[next]) return;
      // Numbered when pushed, not when popped, so a cell enters the stack once.
      area[next] = areas;
      stack_.push_back(next);
    };
    while (!stack_.empty()) {
      const std::int32_t at = stack_.back();
      stack_.pop_back();
      for (std::int32_t step : {1, -1, s, -s}) reach(at + step);
      for (std::int32_t dz : {s, -s})
        for (std::int32_t dx : {1, -1})
          if (passable[at + dx] && passable[at + dz]) reach(at + dx + dz);
    }
  }
}

std::int32_t NavPathfinder::nearestInArea(const NavGrid& grid, Vec3 target, std::uint32_t area) const {
  const std::uint32_t* areas = layers_.front().area.data();
  int cx = 0, cz = 0;
  const Vec2 high = grid.origin() + Vec2(static_cast<float>(grid.width()), static_cast<float>(grid.depth())) *
                                        grid.cellSize();
  // A target off the grid is pulled to its edge; the thousandth of a cell keeps it just below the
  // high edge, inside the last cell.
  grid.cellOf(glm::clamp(flat(target), grid.origin(), high - grid.cellSize() * 1e-3f), cx, cz);
  const int lastRing = std::max(std::max(cx, grid.width() - 1 - cx), std::max(cz, grid.depth() - 1 - cz));
  float best = std::numeric_limits<float>::max();
  std::int32_t bestNode = -1;
  const auto consider = [&](int x, int z) {
    if (x < 0 || z < 0 || x >= grid.width() || z >= grid.depth() || areas[node(x, z)] != area) return;
    const float distance = glm::length(flat(grid.clampIntoCell(target, x, z)) - flat(target));
    if (distance < best) {
      best = distance;
      bestNode = node(x, z);
    }
  };
  // As in NavGrid::nearestWalkable: ring k cannot come nearer than k - 1 cells.
  for (int ring = 0; ring <= lastRing; ++ring) {
    // With cells of 0.25 and a best of 0.3, ring 2 is still searched (0.25 is not above 0.3) but
    // ring 3 is not (0.5 is).
    if (bestNode >= 0 && static_cast<float>(ring - 1) * grid.cellSize() > best) break;
    for (int x = cx - ring; x <= cx + ring; ++x) {
      consider(x, cz - ring);
      if (ring > 0) consider(x, cz + ring);
    }
    for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
      consider(cx - ring, z);
      consider(cx + ring, z);
    }
  }
  return bestNode;
}

NavPathfinder::Result NavPathfinder::plan(const NavGrid& grid, Vec3 from, Vec3 to, float radius,
                                          std::vector<Vec3>& corners) {
  corners.clear();
  const std::optional<Vec3> start = grid.nearestWalkable(from, radius);
  if (!start) return Result::None;
  Vec3 finish = *grid.nearestWalkable(to, radius);
  // The path begins at `from` even when that is off the walkable area; the snapped start then
  // follows as a point of its own.
  const Vec3 origin(from.x, grid.floorHeight(flat(from)).value_or(start->y), from.z);

  prepare(grid, radius);
  int x = 0, z = 0;
  grid.cellOf(flat(*start), x, z);
  const std::int32_t startNode = node(x, z);
  grid.cellOf(flat(finish), x, z);
  std::int32_t goalNode = node(x, z);
  Result result = Result::Reached;
  const std::uint32_t area = layers_.front().area[static_cast<std::size_t>(startNode)];
  // The new goal is measured from the requested point, not from its snapped position. The start
  // cell carries this area number itself, so there is a cell to find.
  if (layers_.front().area[static_cast<std::size_t>(goalNode)] != area) {
    result = Result::Partial;
    goalNode = nearestInArea(grid, to, area);
    finish = grid.clampIntoCell(to, cellX(goalNode), cellZ(goalNode));
  }
  search(startNode, goalNode);

  traceBack(goalNode);
  points_.clear();
  points_.push_back(origin);
  if (glm::length(flat(*start) - flat(origin)) > 1e-5f) points_.push_back(*start);
  // The first and last cells are left out: the start and finish points stand in for their centres.
  for (std::size_t i = 1; i + 1 < path_.size(); ++i) {
    const Vec2 centre = grid.cellCentre(cellX(path_[i]), cellZ(path_[i]));
    points_.push_back(Vec3(centre.x, grid.floorHeight(centre).value_or(origin.y), centre.y));
  }
  points_.push_back(finish);
  pullString(grid, radius, corners);
  return result;
}

void NavPathfinder::search(std::int32_t start, std::int32_t goal) {
  const int goalX = cellX(goal), goalZ = cellZ(goal);
  // Octile distance: consistent with the step costs, so estimates never fall along a path and
  // rise by at most two diagonal steps from a node to its neighbour.
  const auto estimate = [&](std::int32_t at) {
    const std::int32_t dx = std::abs(cellX(at) - goalX), dz = std::abs(cellZ(at) - goalZ);
    // A goal 5 cells away in x and 2 in z gives 10 * 5 + 4 * 2 = 58: two diagonal steps (28) and
    // three straight ones (30).
    return kStraight * std::max(dx, dz) + (kDiagonal - kStraight) * std::min(dx, dz);
  };
  static_assert(kBuckets > 2 * kDiagonal, "the bucket ring must span the largest rise of an estimate");
  const std::int32_t s = stride_;
  const std::uint8_t* passable = layers_.front().passable.data();
  open_.clear();
  std::fill(std::begin(bucketHead_), std::end(bucketHead_), -1);
  std::size_t open = 0;
  const auto push = [&](std::int32_t at, std::int32_t total) {
    // A total of 75 goes into bucket 75 % 64 = 11. Open totals span less than one turn of the
    // ring, so a bucket never mixes two totals.
    std::int32_t& head = bucketHead_[static_cast<std::size_t>(total) % kBuckets];
    open_.push_back(OpenEntry{at, head});
    head = static_cast<std::int32_t>(open_.size() - 1);
    ++open;
  };
  const auto relax = [&](std::int32_t from, std::int32_t next, std::int32_t step) {
    Node& n = nodes_[static_cast<std::size_t>(next)];
    if (n.closed == stamp_) return;
    const std::int32_t cost = nodes_[static_cast<std::size_t>(from)].cost + step;
    // A cell reached again at lower cost is pushed again; its older entry stays listed and is
    // skipped when popped, the cell being closed by then.
    if (n.seen == stamp_ && cost >= n.cost) return;
    n = Node{cost, from, stamp_, 0};
    push(next, cost + estimate(next));
  };

  nodes_[static_cast<std::size_t>(start)] = Node{0, -1, stamp_, 0};
  std::int32_t lowest = estimate(start);
  push(start, lowest);
  while (open > 0) {
    std::int32_t& head = bucketHead_[static_cast<std::size_t>(lowest) % kBuckets];
    if (head < 0) {
      ++lowest;
      continue;
    }
    // Last in, first out: among equal estimates the newest, nearest the goal, goes first.
    const std::int32_t current = open_[static_cast<std::size_t>(head)].node;
    // Unlinked before the neighbours are relaxed, since a push may land in this same bucket and
    // change its head.
    head = open_[static_cast<std::size_t>(head)].next;
    --open;
    Node& here = nodes_[static_cast<std::size_t>(current)];
    if (here.closed == stamp_) continue;
    here.closed = stamp_;
    if (current == goal) return;
    for (std::int32_t step : {1, -1, s, -s})
      if (passable[current + step]) relax(current, current + step, kStraight);
    for (std::int32_t dz : {s, -s})
      for (std::int32_t dx : {1, -1})
        if (passable[current + dx] && passable[current + dz] && passable[current + dx + dz])
          relax(current, current + dx + dz, kDiagonal);
  }
}

void NavPathfinder::traceBack(std::int32_t end) {
  path_.clear();
  // The start's parent of -1 ends the walk.
  for (std::int32_t at = end; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent) path_.push_back(at);
  std::reverse(path_.begin(), path_.end());
}

// Stretches a line from the last corner until it is blocked, then makes the point before the block
// the next corner. If the line from point 0 is clear to 2 but not to 3, point 2 becomes the corner
// and the next test is from 2 to 4.
void NavPathfinder::pullString(const NavGrid& grid, float radius, std::vector<Vec3>& corners) const {
  corners.push_back(points_.front());
  std::size_t anchor = 0;
  for (std::size_t k = 2; k < points_.size(); ++k) {
    if (grid.clearLine(flat(points_[anchor]), flat(points_[k]), radius)) continue;
    anchor = k - 1;
    corners.push_back(points_[anchor]);
  }
  corners.push_back(points_.back());
}

}  // namespace engine
