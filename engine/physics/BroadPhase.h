#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// Finds the pairs of boxes that overlap where at least one is a trigger and at least one moves, in
// time near-linear in the number of boxes. Every box goes into a uniform grid of square cells on
// the ground plane; only the moving boxes (usually few) look into the cells they cover. A pair met
// in several shared cells is kept only in the cell holding the low corner of the two boxes'
// intersection. Boxes spanning very many cells stay out of the grid and are tested directly.
class BroadPhase {
 public:
  struct Item {
    Bounds bounds;
    bool trigger = false;
    bool moving = false;
  };
  using Pair = std::pair<int, int>;  // indices into the items, first < second

  static constexpr float kDefaultCellSize = 2.0f;
  static constexpr std::int64_t kMaxCellsPerItem = 64;

  // Cells must be larger than zero; a bad size is refused with an error in the log.
  void setCellSize(float size);
  float cellSize() const { return cellSize_; }

  // Replaces `out` with every such pair of overlapping boxes (touching counts), each once, in no
  // set order.
  void findPairs(const std::vector<Item>& items, std::vector<Pair>& out);

 private:
  struct CellRange {
    int x0, z0, x1, z1;
    std::int64_t count() const { return std::int64_t(x1 - x0 + 1) * std::int64_t(z1 - z0 + 1); }
  };
  struct Entry {
    int cellX, cellZ, item;
  };

  int cellOf(float coordinate) const;
  CellRange cellsOf(const Bounds& b) const;
  std::size_t bucketOf(int cellX, int cellZ) const;
  void buildGrid(const std::vector<Item>& items);
  void queryGrid(const std::vector<Item>& items, int item, std::vector<Pair>& out) const;
  static bool wanted(const std::vector<Item>& items, int i, int j);

  float cellSize_ = kDefaultCellSize;
  float inverseCellSize_ = 1.0f / kDefaultCellSize;
  std::vector<CellRange> ranges_;  // per item
  std::vector<char> inGrid_;       // per item
  std::vector<int> big_;           // items too large for the grid
  std::vector<Entry> pending_;
  std::vector<std::uint32_t> bucketOfEntry_;  // per pending entry
  std::vector<Entry> entries_;                // grouped by bucket
  std::vector<std::uint32_t> bucketStart_;    // bucket b holds entries [start[b], start[b + 1])
  std::size_t bucketMask_ = 0;
};

}  // namespace engine
