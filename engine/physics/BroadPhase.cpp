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
}

int BroadPhase::cellOf(float coordinate) const {
  const float cell = std::floor(coordinate / cellSize_);
  if (!(cell > -kCellLimit)) return -static_cast<int>(kCellLimit);  // also catches NaN
  return static_cast<int>(std::min(cell, kCellLimit));
}

BroadPhase::CellRange BroadPhase::cellsOf(const Bounds& b) const {
  return {cellOf(b.min.x), cellOf(b.min.z), cellOf(b.max.x), cellOf(b.max.z)};
}

std::size_t BroadPhase::bucketOf(int cellX, int cellZ) const {
  const auto hx = static_cast<std::uint32_t>(cellX) * 73856093u;
  const auto hz = static_cast<std::uint32_t>(cellZ) * 19349663u;
  return static_cast<std::size_t>(hx ^ hz) & bucketMask_;
}

void BroadPhase::buildGrid(const std::vector<Item>& items) {
  pending_.clear();
  gridTriggers_.clear();
  bigTriggers_.clear();
  isBigTrigger_.assign(items.size(), 0);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (!items[i].trigger) continue;
    const CellRange range = cellsOf(items[i].bounds);
    if (range.count() > kMaxCellsPerItem) {
      bigTriggers_.push_back(i);
      isBigTrigger_[i] = 1;
      continue;
    }
    gridTriggers_.push_back(i);
    for (int x = range.x0; x <= range.x1; ++x)
      for (int z = range.z0; z <= range.z1; ++z) pending_.push_back({x, z, i});
  }
  // Counting sort of the entries into buckets: linear, and no allocation once warmed up.
  std::size_t buckets = 16;
  while (buckets < pending_.size() * 2) buckets *= 2;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (const Entry& e : pending_) ++bucketStart_[bucketOf(e.cellX, e.cellZ) + 1];
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(pending_.size());
  std::vector<std::uint32_t>& next = bucketStart_;  // filled forwards, then shifted back
  for (const Entry& e : pending_) entries_[next[bucketOf(e.cellX, e.cellZ)]++] = e;
  for (std::size_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void BroadPhase::queryGrid(const std::vector<Item>& items, int i, std::vector<Pair>& out) const {
  const Item& item = items[i];
  const CellRange range = cellsOf(item.bounds);
  if (range.count() > kMaxCellsPerItem) {
    // A large solid box: cheaper to test every trigger than to walk its cells.
    for (int j : gridTriggers_)
      if (item.bounds.overlaps(items[j].bounds)) out.emplace_back(std::min(i, j), std::max(i, j));
    return;
  }
  for (int x = range.x0; x <= range.x1; ++x)
    for (int z = range.z0; z <= range.z1; ++z) {
      const std::size_t bucket = bucketOf(x, z);
      for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const Entry& e = entries_[k];
        const int j = e.item;
        if (e.cellX != x || e.cellZ != z || j == i) continue;
        if (item.trigger && j < i) continue;  // two triggers find each other: keep one
        const Bounds& other = items[j].bounds;
        if (!item.bounds.overlaps(other)) continue;
        const int ownerX = cellOf(std::max(item.bounds.min.x, other.min.x));
        const int ownerZ = cellOf(std::max(item.bounds.min.z, other.min.z));
        if (ownerX == x && ownerZ == z) out.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
}

void BroadPhase::findPairs(const std::vector<Item>& items, std::vector<Pair>& out) {
  out.clear();
  buildGrid(items);
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (!isBigTrigger_[i]) queryGrid(items, i, out);
  for (int t : bigTriggers_)
    for (int j = 0; j < static_cast<int>(items.size()); ++j) {
      if (j == t || (isBigTrigger_[j] && j < t)) continue;
      if (items[t].bounds.overlaps(items[j].bounds)) out.emplace_back(std::min(t, j), std::max(t, j));
    }
}

}  // namespace engine
