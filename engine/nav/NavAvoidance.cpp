#include "engine/nav/NavAvoidance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// To the right of a walker heading `h` (Y up: heading +Z has +X on its right).
Vec2 rightOf(Vec2 h) { return Vec2(h.y, -h.x); }

// Buckets along one side, kept modest however far apart the agents are.
constexpr int kMaxBucketsPerSide = 256;

}  // namespace

float NavAvoidance::share(const Body& self, const Body& other) {
  if (!other.walking) return 1.0f;
  if (self.priority == other.priority) return 0.5f;
  return self.priority > other.priority ? 1.0f : 0.0f;
}

Vec2 NavAvoidance::steerAway(const Body& self, const Body& other) {
  const float reach = self.radius + other.radius + kGap;
  const Vec2 offset = other.position - self.position;
  const float distance = glm::length(offset);
  const Vec2 closing = other.velocity - self.velocity;
  if (distance > reach + glm::length(closing) * kHorizon) return Vec2(0.0f);

  Vec2 away(0.0f);
  if (distance < reach) {  // already too close: step apart
    const Vec2 apart = distance > 1e-4f ? -offset / distance : rightOf(self.heading);
    away += apart * ((reach - distance) / reach);
  }
  const float closingSquared = glm::dot(closing, closing);
  if (closingSquared > 1e-6f) {  // where the other will be, relative to us, when nearest
    const float when = std::clamp(-glm::dot(offset, closing) / closingSquared, 0.0f, kHorizon);
    const Vec2 nearest = offset + closing * when;
    const float miss = glm::length(nearest);
    if (when > 0 && miss < reach) {
      const Vec2 side = miss > 1e-3f ? -nearest / miss : rightOf(self.heading);
      away += side * ((reach - miss) / reach) * (1.0f - when / kHorizon);
    }
  }
  return away;
}

void NavAvoidance::sortIntoBuckets(const std::vector<Body>& bodies) {
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Body& body : bodies) {
    low = glm::min(low, body.position);
    high = glm::max(high, body.position);
  }
  origin_ = low;
  const Vec2 span = (high - low) / kBucketSize;
  columns_ = std::clamp(static_cast<int>(span.x) + 1, 1, kMaxBucketsPerSide);
  rows_ = std::clamp(static_cast<int>(span.y) + 1, 1, kMaxBucketsPerSide);
  bucketStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  bucketOf_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vec2 at = (bodies[i].position - origin_) / kBucketSize;
    const int column = std::min(static_cast<int>(at.x), columns_ - 1);
    const int row = std::min(static_cast<int>(at.y), rows_ - 1);
    bucketOf_[i] = static_cast<std::uint32_t>(row * columns_ + column);
    ++bucketStart_[bucketOf_[i] + 1];
  }
  for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  entries_.resize(bodies.size());
  fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    entries_[fill_[bucketOf_[i]]++] = {bodies[i].position, bodies[i].radius, speeds_[i],
                                       static_cast<std::uint32_t>(i)};
}

namespace {
// Nearer first; equally near, the one earlier in the bucket order.
bool nearer(float distanceA, std::uint32_t entryA, float distanceB, std::uint32_t entryB) {
  return distanceA != distanceB ? distanceA < distanceB : entryA < entryB;
}
}  // namespace

void NavAvoidance::Nearest::offer(float distanceSquared, std::uint32_t entry) {
  if (count < kMaxNeighbours) {
    kept[count++] = {distanceSquared, entry};
    if (count == kMaxNeighbours) findFarthest();
    return;
  }
  const Neighbour& worst = kept[farthest];
  if (!nearer(distanceSquared, entry, worst.distanceSquared, worst.entry)) return;
  kept[farthest] = {distanceSquared, entry};
  findFarthest();
}

void NavAvoidance::Nearest::findFarthest() {
  farthest = 0;
  for (int k = 1; k < count; ++k)
    if (nearer(kept[farthest].distanceSquared, kept[farthest].entry, kept[k].distanceSquared, kept[k].entry))
      farthest = k;
}

void NavAvoidance::scanRun(const std::vector<Body>& bodies, std::size_t index, float selfSpeed, int row,
                           int firstColumn, int lastColumn, Nearest& nearest) const {
  const Body& self = bodies[index];
  // The buckets of one row lie side by side: one run of entries.
  const std::size_t first = static_cast<std::size_t>(row * columns_ + firstColumn);
  const std::size_t last = static_cast<std::size_t>(row * columns_ + lastColumn);
  for (std::uint32_t k = bucketStart_[first], end = bucketStart_[last + 1]; k < end; ++k) {
    const Entry& entry = entries_[k];
    const Vec2 offset = entry.position - self.position;
    const float reach = self.radius + entry.radius + kGap + (selfSpeed + entry.speed) * kHorizon;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > reach * reach || entry.body == index) continue;
    const Body& other = bodies[entry.body];
    if (share(self, other) <= 0) continue;
    // Someone already standing where we are going is part of the queue, not in the way.
    if (!other.walking && glm::length(other.position - self.destination) < kFadeEnd) continue;
    nearest.offer(distanceSquared, k);
  }
}

Vec2 NavAvoidance::steeringOf(const std::vector<Body>& bodies, std::size_t index, float maxReach,
                              float maxSpeed) const {
  const Body& self = bodies[index];
  const float toGo = glm::length(self.destination - self.position);
  const float fade = std::clamp((toGo - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
  if (fade <= 0) return Vec2(0.0f);
  // Nobody farther than this can matter within the look-ahead.
  const float selfSpeed = speeds_[index];
  const float range = self.radius + maxReach + (selfSpeed + maxSpeed) * kHorizon;
  const auto bucket = [&](float world, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((world - origin) / kBucketSize)), 0, count - 1);
  };
  const int column0 = bucket(self.position.x - range, origin_.x, columns_);
  const int column1 = bucket(self.position.x + range, origin_.x, columns_);
  const int row0 = bucket(self.position.y - range, origin_.y, rows_);
  const int row1 = bucket(self.position.y + range, origin_.y, rows_);
  const int ownColumn = bucket(self.position.x, origin_.x, columns_);
  const int ownRow = bucket(self.position.y, origin_.y, rows_);

  // Rings of buckets round the body's own, nearest first. Once the nearest neighbours are all
  // found, a ring that lies farther off than the farthest of them is not looked into: in a dense
  // crowd a body looks at about its kMaxNeighbours nearest, however big the crowd.
  Nearest nearest;
  // Buckets firstColumn..lastColumn of a row, as far as they lie within range.
  const auto scan = [&](int row, int firstColumn, int lastColumn) {
    firstColumn = std::max(firstColumn, column0);
    lastColumn = std::min(lastColumn, column1);
    if (row >= row0 && row <= row1 && firstColumn <= lastColumn)
      scanRun(bodies, index, selfSpeed, row, firstColumn, lastColumn, nearest);
  };
  for (int ring = 0;; ++ring) {
    if (ownColumn - ring < column0 && ownColumn + ring > column1 && ownRow - ring < row0 &&
        ownRow + ring > row1)
      break;
    if (nearest.count == kMaxNeighbours && ring >= 2) {
      const float closest = static_cast<float>(ring - 1) * kBucketSize;  // of anything in this ring
      if (closest * closest > nearest.kept[nearest.farthest].distanceSquared) break;
    }
    if (ring == 0) {
      scan(ownRow, ownColumn, ownColumn);
      continue;
    }
    scan(ownRow - ring, ownColumn - ring, ownColumn + ring);
    scan(ownRow + ring, ownColumn - ring, ownColumn + ring);
    for (int row = ownRow - ring + 1; row <= ownRow + ring - 1; ++row) {
      scan(row, ownColumn - ring, ownColumn - ring);
      scan(row, ownColumn + ring, ownColumn + ring);
    }
  }
  // Summed in bucket order, whatever order the rings met them in.
  Neighbour* kept = nearest.kept;
  std::sort(kept, kept + nearest.count,
            [](const Neighbour& a, const Neighbour& b) { return a.entry < b.entry; });
  Vec2 threat(0.0f);
  for (int k = 0; k < nearest.count; ++k) {
    const Body& other = bodies[entries_[kept[k].entry].body];
    threat += share(self, other) * steerAway(self, other);
  }
  Vec2 velocity = threat * (self.maxSpeed * kGain * fade);
  const float limit = self.maxSpeed * kMaxShare;
  const float speed = glm::length(velocity);
  if (speed > limit) velocity *= limit / speed;
  return velocity;
}

void NavAvoidance::compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering) {
  steering.assign(bodies.size(), Vec2(0.0f));
  if (bodies.size() < 2) return;
  speeds_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) speeds_[i] = glm::length(bodies[i].velocity);
  sortIntoBuckets(bodies);
  float maxReach = 0, maxSpeed = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    maxReach = std::max(maxReach, bodies[i].radius + kGap);
    maxSpeed = std::max(maxSpeed, speeds_[i]);
  }
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].walking) steering[i] = steeringOf(bodies, i, maxReach, maxSpeed);
}

}  // namespace engine
