#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavGrid.h"

namespace engine {

// Plans paths over a NavGrid: A* over the eight neighbours of a cell (a diagonal step only where
// both cells beside it are walkable, so paths never cut an obstacle's corner), then string pulling
// keeps only the corners where the straight line would leave the walkable area. Keeps its search
// arrays, and which cells agents of the last few radii may enter, between plans.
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
  // Search state of a cell; `seen` and `closed` hold the stamp of the search that set them.
  struct Node {
    std::int32_t cost = 0;
    std::int32_t parent = -1;
    std::uint32_t seen = 0;
    std::uint32_t closed = 0;
  };

  // Where agents of one radius may go, on one version of the grid.
  struct Layer {
    float radius = -1;
    std::uint64_t version = 0;
    std::vector<std::uint8_t> passable;  // per node: an agent may stand there
    std::vector<std::uint32_t> area;     // per node: which walkable area it belongs to, 0 if none
  };
  static constexpr std::size_t kLayers = 4;  // radii remembered; the oldest is dropped

  // Cells are numbered on the grid with a border of one blocked cell all round, so neighbours
  // never need a bounds check.
  std::int32_t node(int x, int z) const { return (z + 1) * stride_ + x + 1; }
  int cellX(std::int32_t node) const { return node % stride_ - 1; }
  int cellZ(std::int32_t node) const { return node / stride_ - 1; }

  void prepare(const NavGrid& grid, float radius);
  // Numbers the areas an agent can walk between (8-neighbour, no corner cutting): two cells with
  // different numbers cannot reach each other, which is known before searching.
  void labelAreas(Layer& layer);
  // The cell of area `area` nearest to `target` (ring search around it).
  std::int32_t nearestInArea(const NavGrid& grid, Vec3 target, std::uint32_t area) const;
  // A* from `start` to `goal`, in the same area.
  void search(std::int32_t start, std::int32_t goal);
  void traceBack(std::int32_t end);
  void pullString(const NavGrid& grid, float radius, std::vector<Vec3>& corners) const;

  std::vector<Layer> layers_;  // most recently used first
  std::vector<Node> nodes_;
  std::uint32_t stamp_ = 0;
  std::int32_t stride_ = 0;
  // Open nodes by estimated total cost. Costs are whole numbers, and a neighbour's estimate lies
  // at most two diagonal steps above its parent's, so a ring of buckets replaces a heap. Each
  // bucket is a last-in first-out list threaded through `open_`, which holds every entry pushed
  // in the search: a search closes each node once and pushes at most its eight neighbours then,
  // so `open_` has a known largest size, reserved with the grid's arrays, and no search allocates.
  static constexpr std::size_t kBuckets = 64;
  struct OpenEntry {
    std::int32_t node;
    std::int32_t next;  // the entry pushed before it into the same bucket, -1 for none
  };
  std::vector<OpenEntry> open_;
  std::int32_t bucketHead_[kBuckets] = {};
  std::vector<std::int32_t> path_;
  std::vector<Vec3> points_;
  std::vector<std::int32_t> stack_;
};

}  // namespace engine
