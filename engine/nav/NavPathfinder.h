#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavGrid.h"

namespace engine {

// Plans paths over a NavGrid: A* over the eight neighbours of a cell (a diagonal step only where
// both cells beside it are walkable, so paths never cut an obstacle's corner), then string pulling
// keeps only the corners where the straight line would leave the walkable area. Keeps its search
// arrays between plans, so planning allocates nothing once warmed up.
class NavPathfinder {
 public:
  enum class Result {
    None,     // no walkable area for this agent at all
    Reached,  // the path ends at the destination (moved onto the walkable area if it was off it)
    Partial,  // the destination cannot be reached; the path ends at the nearest point that can
  };

  // Corners from `from` (at floor height) to the end point, both included.
  Result plan(const NavGrid& grid, Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners);

 private:
  struct Open {
    float estimate;
    std::int32_t cell;
    bool operator>(const Open& other) const { return estimate > other.estimate; }
  };

  // A* from cell `start` towards `goal`; returns the cell the path ends in (the goal, or the
  // explored cell nearest to `target` when the goal is out of reach).
  std::int32_t search(const NavGrid& grid, std::int32_t start, std::int32_t goal, Vec2 target, float radius);
  void traceBack(std::int32_t end, std::vector<std::int32_t>& cells) const;
  void pullString(const NavGrid& grid, float radius, std::vector<Vec3>& corners) const;
  void prepare(std::size_t cellCount);

  std::vector<float> cost_;
  std::vector<std::int32_t> parent_;
  std::vector<std::uint32_t> seen_;    // stamp_ when cost_ and parent_ hold this search's values
  std::vector<std::uint32_t> closed_;  // stamp_ once expanded
  std::uint32_t stamp_ = 0;
  std::vector<Open> open_;
  std::vector<std::int32_t> cells_;
  std::vector<Vec3> points_;
  int width_ = 0;
};

}  // namespace engine
