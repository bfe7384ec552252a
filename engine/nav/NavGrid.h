#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"

namespace engine {

// The walkable area as a uniform grid over the XZ plane. Each cell knows which floor it lies on
// (its height comes from that floor's plane) and its clearance: the distance from the cell's centre
// to the nearest solid footprint. An agent of radius r may stand in a cell whose clearance is more
// than r, so obstacles are carved out with the agent's own radius as margin, per agent.
// Floor edges are not eroded: an agent may walk right up to the end of the floor.
class NavGrid {
 public:
  // A walkable rectangle: `size` along the local X and Z axes of `toWorld`, centred on its origin.
  struct Floor {
    glm::mat4 toWorld{1.0f};
    Vec2 size{0.0f};
    float cellSize = 0.25f;
  };
  // A solid box, as its eight corners in world space.
  struct Block {
    std::array<Vec3, 8> corners{};
  };

  // Clearances are measured up to this distance; agents wider than 90% of it count as that wide.
  static constexpr float kMaxClearance = 1.5f;
  // A bigger grid is baked with coarser cells.
  static constexpr std::size_t kMaxCells = 4'000'000;
  // A box carves the floor when it rises more than this above it...
  static constexpr float kMinBlockHeight = 0.05f;
  // ...and starts lower than this above it (what an agent would bump its head on).
  static constexpr float kAgentHeight = 2.0f;

  // Replaces the grid. Floors with a non-positive size or cell size, or standing on edge, are
  // skipped (the caller reports them). Returns false if the cells had to be made coarser than
  // asked to stay within kMaxCells.
  bool bake(const std::vector<Floor>& floors, const std::vector<Block>& blocks);

  bool empty() const { return cells_.empty(); }
  // Different for every bake of every grid: what was derived from a grid is stale once it changes.
  std::uint64_t version() const { return version_; }
  int width() const { return width_; }
  int depth() const { return depth_; }
  float cellSize() const { return cellSize_; }
  Vec2 origin() const { return origin_; }

  // The cell holding a point of the XZ plane; false outside the grid.
  bool cellOf(Vec2 xz, int& x, int& z) const;
  Vec2 cellCentre(int x, int z) const;
  bool onFloor(int x, int z) const;
  float clearance(int x, int z) const;
  bool walkable(int x, int z, float radius) const;
  bool walkableAt(Vec2 xz, float radius) const;
  // Height of the floor under a point, if the point's cell lies on a floor.
  std::optional<float> floorHeight(Vec2 xz) const;

  // The point of the walkable area nearest to `point`, at floor height; none if nothing is walkable.
  std::optional<Vec3> nearestWalkable(Vec3 point, float radius) const;
  // `point` moved into cell (x, z) as little as possible (a hair inside its edges), at floor height.
  Vec3 clampIntoCell(Vec3 point, int x, int z) const;
  // True when every cell the segment touches is walkable. Where the segment passes exactly
  // through a cell corner, both cells beside the corner must be walkable (no corner cutting).
  bool clearLine(Vec2 from, Vec2 to, float radius) const;

 private:
  struct Plane {
    Vec3 point;
    Vec3 normal;
    float heightAt(Vec2 xz) const;
  };
  struct Cell {
    std::int16_t floor = -1;  // index into planes_, -1 off every floor
    float clearance = kMaxClearance;
  };

  std::size_t index(int x, int z) const {
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
  void markFloor(const Floor& floor, std::int16_t floorIndex);
  void carve(const Block& block);

  std::vector<Cell> cells_;
  std::vector<Plane> planes_;
  int width_ = 0;
  int depth_ = 0;
  float cellSize_ = 0.25f;
  Vec2 origin_{0.0f};
  std::uint64_t version_ = 0;
};

}  // namespace engine
