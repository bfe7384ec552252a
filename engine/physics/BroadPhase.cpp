#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Far enough for any scene, small enough that cell arithmetic never overflows.
constexpr float kCellLimit = 1 << 28;
}  // namespace

void BroadPhase::setCellSize(float size) {
  if (!(size > 0.0f) || !std::isfinite(size)) {
    Log::error("physics grid cell size must be a positive number, got " + std::to_string(size));
    return;
  }
  cellSize_ = size;
  inverseCellSize_ = 1.0f / size;
  standingBuilt_ = movingBuilt_ = false;
}

int BroadPhase::cellOf(float coordinate) const {
  const float scaled = coordinate * inverseCellSize_;
  if (!(scaled > -kCellLimit)) return -static_cast<int>(kCellLimit);  // also catches NaN
  if (scaled >= kCellLimit) return static_cast<int>(kCellLimit);
  // The floor without a library call: truncation goes towards zero, so a negative value with a
  // fraction is one cell lower.
  const int truncated = static_cast<int>(scaled);
  return scaled < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

BroadPhase::CellRange BroadPhase::cellsOf(const Bounds& b) const {
  return {cellOf(b.min.x), cellOf(b.min.z), cellOf(b.max.x), cellOf(b.max.z)};
}

std::size_t BroadPhase::bucketOf(const Grid& grid, int cellX, int cellZ) {
  // Unsigned arithmetic gives negative cells and overflow a defined wrap. Different cells can
  // share a bucket, so a reader must compare the cell itself.
  const auto hx = static_cast<std::uint32_t>(cellX) * 73856093u;
  const auto hz = static_cast<std::uint32_t>(cellZ) * 19349663u;
  return static_cast<std::size_t>(hx ^ hz) & grid.bucketMask;
}

bool BroadPhase::wanted(const std::vector<Item>& items, int i, int j) {
  const Item& a = items[i];
  const Item& b = items[j];
  return (a.trigger || b.trigger) && (a.moving || b.moving) && a.bounds.overlaps(b.bounds);
}

void BroadPhase::fillGrid(const std::vector<Item>& items, bool moving, Grid& grid) {
  grid.pending.clear();
  grid.members.clear();
  grid.big.clear();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i].moving != moving) continue;
    const CellRange range = ranges_[i] = cellsOf(items[i].bounds);
    if (range.count() > kMaxCellsPerItem) {
      inGrid_[i] = 0;
      grid.big.push_back(i);
      continue;
    }
    inGrid_[i] = 1;
    grid.members.push_back(i);
    for (int x = range.x0; x <= range.x1; ++x)
      for (int z = range.z0; z <= range.z1; ++z) grid.pending.push_back({x, z, i});
  }
  // A few moving boxes are run through one by one and never looked up by cell.
  if (!moving || grid.members.size() > kMovingListLimit) sortIntoBuckets(grid);
}

// Counting sort of the entries into buckets: linear, and no allocation once warmed up.
void BroadPhase::sortIntoBuckets(Grid& grid) {
  std::size_t buckets = 16;
  while (buckets < grid.pending.size()) buckets *= 2;
  grid.bucketMask = buckets - 1;
  grid.bucketStart.assign(buckets + 1, 0);
  grid.bucketOfEntry.resize(grid.pending.size());
  for (std::size_t k = 0; k < grid.pending.size(); ++k) {
    const auto bucket =
        static_cast<std::uint32_t>(bucketOf(grid, grid.pending[k].cellX, grid.pending[k].cellZ));
    grid.bucketOfEntry[k] = bucket;
    ++grid.bucketStart[bucket + 1];
  }
  // Counts sit one place up, so summing turns them into starts: bucket sizes 2, 0, 3 go from [0,
  // 2, 0, 3] to [0, 2, 2, 5].
  for (std::size_t b = 0; b < buckets; ++b) grid.bucketStart[b + 1] += grid.bucketStart[b];
  grid.entries.resize(grid.pending.size());
  // Fill each bucket forwards from its start, which leaves each start at the next bucket's;
  // then shift the starts back.
  for (std::size_t k = 0; k < grid.pending.size(); ++k)
    grid.entries[grid.bucketStart[grid.bucketOfEntry[k]]++] = grid.pending[k];
  // In the same example the fill leaves [2, 2, 5, 5]; going from the top down copies each start
  // before it is overwritten.
  for (std::size_t b = buckets; b > 0; --b) grid.bucketStart[b] = grid.bucketStart[b - 1];
  grid.bucketStart[0] = 0;
}

void BroadPhase::queryGrid(const std::vector<Item>& items, const Grid& grid, int i,
                           std::vector<Pair>& out) const {
  const Bounds& mine = items[i].bounds;
  const CellRange& range = ranges_[i];
  for (int x = range.x0; x <= range.x1; ++x)
    for (int z = range.z0; z <= range.z1; ++z) {
      const std::size_t bucket = bucketOf(grid, x, z);
      for (std::uint32_t k = grid.bucketStart[bucket]; k < grid.bucketStart[bucket + 1]; ++k) {
        const Entry& e = grid.entries[k];
        const int j = e.item;
        if (e.cellX != x || e.cellZ != z || j == i || metFromOtherSide(i, j)) continue;
        if (!wanted(items, i, j)) continue;
        const Bounds& other = items[j].bounds;
        if (cellOf(std::max(mine.min.x, other.min.x)) == x && cellOf(std::max(mine.min.z, other.min.z)) == z)
          out.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
}

void BroadPhase::queryMovingList(const std::vector<Item>& items, int i, std::vector<Pair>& out) const {
  for (int j : moving_.members)
    if (j != i && !metFromOtherSide(i, j) && wanted(items, i, j))
      out.emplace_back(std::min(i, j), std::max(i, j));
}

// Big boxes against the others: a changed one against everything, one that did not change against
// the changed ones. A pair of two big boxes is met from both, so keep it once.
void BroadPhase::testBig(const std::vector<Item>& items, const std::vector<int>& big,
                         const std::vector<int>& changed, std::vector<Pair>& out) const {
  auto test = [&](int b, int j) {
    if (j == b || (!inGrid_[j] && j < b)) return;
    if (wanted(items, b, j)) out.emplace_back(std::min(b, j), std::max(b, j));
  };
  for (int b : big) {
    if (changed_[b]) {
      for (int j = 0; j < static_cast<int>(items.size()); ++j) test(b, j);
    } else {
      for (int j : changed) test(b, j);
    }
  }
}

bool BroadPhase::coversOtherCells(const std::vector<Item>& items, std::size_t i) const {
  const CellRange now = cellsOf(items[i].bounds);
  const CellRange& was = ranges_[i];
  return now.x0 != was.x0 || now.z0 != was.z0 || now.x1 != was.x1 || now.z1 != was.z1;
}

void BroadPhase::refreshGrids(const std::vector<Item>& items, StandingChange change,
                              const std::vector<int>& changed) {
  // The grids hold cells and item indices only; the boxes themselves are read from `items`.
  const bool fresh = change == StandingChange::Structure || ranges_.size() != items.size();
  if (fresh) {
    ranges_.resize(items.size());
    inGrid_.resize(items.size());
  }
  bool standingStale = fresh || !standingBuilt_;
  bool movingStale = fresh || !movingBuilt_;
  for (int i : changed) {
    if (standingStale && movingStale) break;
    bool& stale = items[i].moving ? movingStale : standingStale;
    if (!stale && coversOtherCells(items, static_cast<std::size_t>(i))) stale = true;
  }
  if (standingStale) {
    fillGrid(items, false, standing_);
    standingBuilt_ = true;
  }
  if (movingStale) {
    fillGrid(items, true, moving_);
    movingBuilt_ = true;
  }
}

void BroadPhase::findPairsOf(const std::vector<Item>& items, StandingChange change,
                             const std::vector<int>& changed, std::vector<Pair>& out) {
  out.clear();
  refreshGrids(items, change, changed);
  changed_.resize(items.size(), 0);
  for (int i : changed) changed_[i] = 1;
  const bool fewMoving = moving_.members.size() <= kMovingListLimit;
  for (int i : changed) {
    if (!inGrid_[i]) continue;  // a big box meets its partners below
    if (items[i].moving) queryGrid(items, standing_, i, out);
    if (fewMoving)
      queryMovingList(items, i, out);
    else
      queryGrid(items, moving_, i, out);
  }
  testBig(items, standing_.big, changed, out);
  testBig(items, moving_.big, changed, out);
  for (int i : changed) changed_[i] = 0;
}

void BroadPhase::findPairs(const std::vector<Item>& items, StandingChange change, std::vector<Pair>& out,
                           const std::vector<int>& moved) {
  // Every pair has a moving box in it: the moving boxes count as changed, and so do the standing
  // ones that moved (all of them when they are not named).
  allChanged_.clear();
  const bool allStandingMoved = change == StandingChange::Moved && moved.empty();
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[i].moving || allStandingMoved) allChanged_.push_back(i);
  if (change == StandingChange::Moved)
    for (int i : moved)
      if (!items[static_cast<std::size_t>(i)].moving) allChanged_.push_back(i);
  findPairsOf(items, change, allChanged_, out);
}

}  // namespace engine
