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
}

int BroadPhase::cellOf(float coordinate) const {
  const float cell = std::floor(coordinate * inverseCellSize_);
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

bool BroadPhase::wanted(const std::vector<Item>& items, int i, int j) {
  const Item& a = items[i];
  const Item& b = items[j];
  return (a.trigger || b.trigger) && (a.moving || b.moving) && a.bounds.overlaps(b.bounds);
}

void BroadPhase::buildGrid(const std::vector<Item>& items) {
  pending_.clear();
  big_.clear();
  ranges_.resize(items.size());
  inGrid_.assign(items.size(), 0);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const CellRange range = ranges_[i] = cellsOf(items[i].bounds);
    if (range.count() > kMaxCellsPerItem) {
      big_.push_back(i);
      continue;
    }
    inGrid_[i] = 1;
    for (int x = range.x0; x <= range.x1; ++x)
      for (int z = range.z0; z <= range.z1; ++z) pending_.push_back({x, z, i});
  }
  // Counting sort of the entries into buckets: linear, and no allocation once warmed up.
  std::size_t buckets = 16;
  while (buckets < pending_.size()) buckets *= 2;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  bucketOfEntry_.resize(pending_.size());
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const auto bucket = static_cast<std::uint32_t>(bucketOf(pending_[k].cellX, pending_[k].cellZ));
    bucketOfEntry_[k] = bucket;
    ++bucketStart_[bucket + 1];
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(pending_.size());
  // Fill each bucket forwards from its start, which leaves each start at the next bucket's;
  // then shift the starts back.
  for (std::size_t k = 0; k < pending_.size(); ++k) entries_[bucketStart_[bucketOfEntry_[k]]++] = pending_[k];
  for (std::size_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void BroadPhase::queryGrid(const std::vector<Item>& items, int i, std::vector<Pair>& out) const {
  const Bounds& mine = items[i].bounds;
  const CellRange& range = ranges_[i];
  for (int x = range.x0; x <= range.x1; ++x)
    for (int z = range.z0; z <= range.z1; ++z) {
      const std::size_t bucket = bucketOf(x, z);
      for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const Entry& e = entries_[k];
        const int j = e.item;
        if (e.cellX != x || e.cellZ != z || j == i) continue;
        if (items[j].moving && j < i) continue;  // two moving boxes find each other: keep one
        if (!wanted(items, i, j)) continue;
        const Bounds& other = items[j].bounds;
        if (cellOf(std::max(mine.min.x, other.min.x)) == x && cellOf(std::max(mine.min.z, other.min.z)) == z)
          out.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
}

void BroadPhase::findPairs(const std::vector<Item>& items, std::vector<Pair>& out) {
  out.clear();
  buildGrid(items);
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[i].moving && inGrid_[i]) queryGrid(items, i, out);
  // Big boxes against everything; a pair of two big boxes is met twice, so keep it once.
  for (int b : big_)
    for (int j = 0; j < static_cast<int>(items.size()); ++j) {
      if (j == b || (!inGrid_[j] && j < b)) continue;
      if (wanted(items, b, j)) out.emplace_back(std::min(b, j), std::max(b, j));
    }
}

}  // namespace engine
