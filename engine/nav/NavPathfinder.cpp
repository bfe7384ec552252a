#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {
namespace {

constexpr float kSqrt2 = 1.41421356f;
// Slightly favouring cells nearer the goal among equally short paths expands far fewer cells;
// the string pulling afterwards straightens what little this bends.
constexpr float kHeuristicWeight = 1.001f;

Vec2 flat(Vec3 p) { return Vec2(p.x, p.z); }

struct Step {
  int dx, dz;
};
constexpr Step kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void NavPathfinder::prepare(std::size_t cellCount) {
  if (cost_.size() != cellCount) {
    cost_.assign(cellCount, 0.0f);
    parent_.assign(cellCount, -1);
    seen_.assign(cellCount, 0);
    closed_.assign(cellCount, 0);
    stamp_ = 0;
  }
  if (++stamp_ == 0) {  // the stamp wrapped: forget every old search
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    stamp_ = 1;
  }
}

NavPathfinder::Result NavPathfinder::plan(const NavGrid& grid, Vec3 from, Vec3 to, float radius,
                                          std::vector<Vec3>& corners) {
  corners.clear();
  const std::optional<Vec3> start = grid.nearestWalkable(from, radius);
  if (!start) return Result::None;
  const Vec3 goal = *grid.nearestWalkable(to, radius);
  const Vec3 origin(from.x, grid.floorHeight(flat(from)).value_or(start->y), from.z);

  width_ = grid.width();
  prepare(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.depth()));
  int sx = 0, sz = 0, gx = 0, gz = 0;
  grid.cellOf(flat(*start), sx, sz);
  grid.cellOf(flat(goal), gx, gz);
  const std::int32_t goalCell = gz * width_ + gx;
  const std::int32_t end = search(grid, sz * width_ + sx, goalCell, flat(to), radius);
  const Result result = end == goalCell ? Result::Reached : Result::Partial;
  const Vec3 finish = result == Result::Reached ? goal : grid.clampIntoCell(to, end % width_, end / width_);

  traceBack(end, cells_);
  points_.clear();
  points_.push_back(origin);
  if (glm::length(flat(*start) - flat(origin)) > 1e-5f) points_.push_back(*start);
  for (std::size_t i = 1; i + 1 < cells_.size(); ++i) {
    const Vec2 centre = grid.cellCentre(cells_[i] % width_, cells_[i] / width_);
    points_.push_back(Vec3(centre.x, grid.floorHeight(centre).value_or(origin.y), centre.y));
  }
  points_.push_back(finish);
  pullString(grid, radius, corners);
  return result;
}

std::int32_t NavPathfinder::search(const NavGrid& grid, std::int32_t start, std::int32_t goal, Vec2 target,
                                   float radius) {
  const float cell = grid.cellSize();
  const int goalX = goal % width_, goalZ = goal / width_;
  const auto estimate = [&](int x, int z) {
    const float dx = static_cast<float>(std::abs(x - goalX)), dz = static_cast<float>(std::abs(z - goalZ));
    return cell * kHeuristicWeight * (dx + dz + (kSqrt2 - 2.0f) * std::min(dx, dz));
  };
  open_.clear();
  cost_[start] = 0;
  parent_[start] = -1;
  seen_[start] = stamp_;
  open_.push_back({estimate(start % width_, start / width_), start});
  std::int32_t best = start;
  float bestDistance = std::numeric_limits<float>::max();

  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), std::greater<>{});
    const std::int32_t current = open_.back().cell;
    open_.pop_back();
    if (closed_[current] == stamp_) continue;
    closed_[current] = stamp_;
    if (current == goal) return goal;
    const int cx = current % width_, cz = current / width_;
    const float distance = glm::length(grid.cellCentre(cx, cz) - target);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = current;
    }
    for (const Step& step : kSteps) {
      const int nx = cx + step.dx, nz = cz + step.dz;
      if (!grid.walkable(nx, nz, radius)) continue;
      const bool diagonal = step.dx != 0 && step.dz != 0;
      if (diagonal && (!grid.walkable(cx + step.dx, cz, radius) || !grid.walkable(cx, cz + step.dz, radius)))
        continue;
      const std::int32_t next = nz * width_ + nx;
      if (closed_[next] == stamp_) continue;
      const float cost = cost_[current] + (diagonal ? cell * kSqrt2 : cell);
      if (seen_[next] == stamp_ && cost >= cost_[next]) continue;
      seen_[next] = stamp_;
      cost_[next] = cost;
      parent_[next] = current;
      open_.push_back({cost + estimate(nx, nz), next});
      std::push_heap(open_.begin(), open_.end(), std::greater<>{});
    }
  }
  return best;
}

void NavPathfinder::traceBack(std::int32_t end, std::vector<std::int32_t>& cells) const {
  cells.clear();
  for (std::int32_t at = end; at >= 0; at = parent_[at]) cells.push_back(at);
  std::reverse(cells.begin(), cells.end());
}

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
