#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// Finds the pairs of boxes that overlap where at least one is a trigger and at least one moves, in
// time near-linear in the number of boxes. Boxes go into uniform grids of square cells on the
// ground plane: one grid for the boxes that stand still and one for the moving boxes, each kept
// from call to call until one of its boxes covers other cells. Only the boxes that changed look
// for partners: a changed moving box in both grids, a changed standing box among the moving ones
// (few moving boxes are simply run through; many go through their grid). A pair met in several
// shared cells is kept only in the cell holding the low corner of the two boxes' intersection.
// Boxes spanning very many cells stay out of the grids and are tested directly.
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
  // Up to this many moving boxes, a changed box runs through all of them instead of their grid.
  static constexpr std::size_t kMovingListLimit = 24;

  // Cells must be larger than zero; a bad size is refused with an error in the log.
  void setCellSize(float size);
  float cellSize() const { return cellSize_; }

  // What happened to the boxes that do not move since the last call.
  enum class StandingChange {
    None,       // nothing
    Moved,      // some moved or changed size; none was added or removed or has another index
    Structure,  // one was added, removed or has another index, or a box started or stopped moving
  };

  // Replaces `out` with every such pair of overlapping boxes (touching counts), each once, in no
  // set order. The grid of the boxes that do not move is kept as it was after None, and after
  // Moved when every one of them still covers the same cells (a machine that wobbles in place).
  // `moved` may name the boxes that moved, so that only those are looked at (empty: all).
  void findPairs(const std::vector<Item>& items, StandingChange change, std::vector<Pair>& out,
                 const std::vector<int>& moved = {});
  // Everything counts as changed.
  void findPairs(const std::vector<Item>& items, std::vector<Pair>& out) {
    findPairs(items, StandingChange::Structure, out);
  }
  // Replaces `out` with the pairs, as above, that have at least one box in `changed` (indices, each
  // once). Boxes left out of `changed` must be as they were at the last call (place, size, trigger),
  // unless `change` is Structure. The grids are made again only where a changed box covers other
  // cells than before.
  void findPairsOf(const std::vector<Item>& items, StandingChange change, const std::vector<int>& changed,
                   std::vector<Pair>& out);

 private:
  struct CellRange {
    int x0, z0, x1, z1;
    std::int64_t count() const { return std::int64_t(x1 - x0 + 1) * std::int64_t(z1 - z0 + 1); }
  };
  struct Entry {
    int cellX, cellZ, item;
  };
  // Entries grouped by a hash of their cell: bucket b holds entries [start[b], start[b + 1]).
  struct Grid {
    std::vector<Entry> pending;
    std::vector<std::uint32_t> bucketOfEntry;  // per pending entry
    std::vector<Entry> entries;
    std::vector<std::uint32_t> bucketStart;
    std::size_t bucketMask = 0;
    std::vector<int> members;  // items in the grid
    std::vector<int> big;      // items too large for the grid
  };

  int cellOf(float coordinate) const;
  CellRange cellsOf(const Bounds& b) const;
  static std::size_t bucketOf(const Grid& grid, int cellX, int cellZ);
  // Puts every item that moves (or every one that does not) into `grid`.
  void fillGrid(const std::vector<Item>& items, bool moving, Grid& grid);
  static void sortIntoBuckets(Grid& grid);
  // Makes the grids again where they no longer hold where the changed boxes are.
  void refreshGrids(const std::vector<Item>& items, StandingChange change, const std::vector<int>& changed);
  // The partners of a changed box in one grid, or in the list of moving boxes.
  void queryGrid(const std::vector<Item>& items, const Grid& grid, int item, std::vector<Pair>& out) const;
  void queryMovingList(const std::vector<Item>& items, int item, std::vector<Pair>& out) const;
  void testBig(const std::vector<Item>& items, const std::vector<int>& big, const std::vector<int>& changed,
               std::vector<Pair>& out) const;
  static bool wanted(const std::vector<Item>& items, int i, int j);
  // A pair of two changed boxes is met from both sides: the lower index keeps it.
  bool metFromOtherSide(int i, int j) const { return changed_[j] && j < i; }
  bool coversOtherCells(const std::vector<Item>& items, std::size_t i) const;

  float cellSize_ = kDefaultCellSize;
  float inverseCellSize_ = 1.0f / kDefaultCellSize;
  std::vector<CellRange> ranges_;  // per item
  std::vector<char> inGrid_;       // per item
  std::vector<char> changed_;      // per item, during a call
  std::vector<int> allChanged_;    // scratch for findPairs
  Grid standing_;
  Grid moving_;
  bool standingBuilt_ = false;
  bool movingBuilt_ = false;
};

}  // namespace engine
