#include "engine/nav/NavAvoidance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// To the right of a walker heading `h` (Y up: heading +Z has +X on its right).
Vec2 rightOf(Vec2 h) { return Vec2(h.y, -h.x); }

// glm::length(a - b) < distance, with the root taken only where squares cannot tell.
bool nearerThan(Vec2 a, Vec2 b, float distance) {
  const Vec2 offset = a - b;
  const float squared = glm::dot(offset, offset);
  const float edge = distance * distance;
  if (squared < edge * 0.99f) return true;
  if (squared > edge * 1.01f) return false;
  return glm::length(offset) < distance;
}

// Buckets along one side, kept modest however far apart the agents are.
constexpr int kMaxBucketsPerSide = 256;
constexpr int kMaxCellsPerSide = 1024;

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

float NavAvoidance::searchCellFor(std::size_t bodies) {
  return bodies <= kBigCrowd ? kOrderBucket : kCrowdCell;
}

namespace {
// Lowest and highest corner of the bodies' positions.
void spanOf(const std::vector<NavAvoidance::Body>& bodies, Vec2& low, Vec2& high) {
  low = Vec2(std::numeric_limits<float>::max());
  high = Vec2(std::numeric_limits<float>::lowest());
  for (const NavAvoidance::Body& body : bodies) {
    low = glm::min(low, body.position);
    high = glm::max(high, body.position);
  }
}
}  // namespace

// The bucket order: bodies by 4 m bucket, row by row, and by index within a bucket.
void NavAvoidance::sortIntoOrder(const std::vector<Body>& bodies) {
  Vec2 low, high;
  spanOf(bodies, low, high);
  const Vec2 span = (high - low) / kOrderBucket;
  const int columns = std::clamp(static_cast<int>(span.x) + 1, 1, kMaxBucketsPerSide);
  const int rows = std::clamp(static_cast<int>(span.y) + 1, 1, kMaxBucketsPerSide);
  orderStart_.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
  order_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vec2 at = (bodies[i].position - low) / kOrderBucket;
    const int column = std::min(static_cast<int>(at.x), columns - 1);
    const int row = std::min(static_cast<int>(at.y), rows - 1);
    order_[i] = static_cast<std::uint32_t>(row * columns + column);
    ++orderStart_[order_[i] + 1];
  }
  for (std::size_t b = 1; b < orderStart_.size(); ++b) orderStart_[b] += orderStart_[b - 1];
  for (std::size_t i = 0; i < bodies.size(); ++i) order_[i] = orderStart_[order_[i]]++;
}

void NavAvoidance::sortIntoCells(const std::vector<Body>& bodies) {
  Vec2 low, high;
  spanOf(bodies, low, high);
  origin_ = low;
  cell_ = search_.cell > 0 ? search_.cell : searchCellFor(bodies.size());
  // However far apart the agents are, the grid stays modest: its cells grow instead.
  const float widest = std::max(high.x - low.x, high.y - low.y);
  cell_ = std::max(cell_, widest / static_cast<float>(kMaxCellsPerSide - 1));
  columns_ = std::clamp(static_cast<int>((high.x - low.x) / cell_) + 1, 1, kMaxCellsPerSide);
  rows_ = std::clamp(static_cast<int>((high.y - low.y) / cell_) + 1, 1, kMaxCellsPerSide);
  const std::size_t cellCount = static_cast<std::size_t>(columns_ * rows_);
  slow_.start.assign(cellCount + 1, 0);
  moving_.start.assign(cellCount + 1, 0);
  slow_.fastest = moving_.fastest = 0;
  // A few agents are looked through at once; a crowd's standing part apart.
  const bool apart = search_.standing == Search::Standing::ByCrowdSize
                         ? bodies.size() > kFewBodies
                         : search_.standing == Search::Standing::Apart;
  const float slowest = apart ? kSlow : -1.0f;
  cellOf_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vec2 at = (bodies[i].position - origin_) / cell_;
    const int column = std::min(static_cast<int>(at.x), columns_ - 1);
    const int row = std::min(static_cast<int>(at.y), rows_ - 1);
    cellOf_[i] = static_cast<std::uint32_t>(row * columns_ + column);
    Cells& cells = speeds_[i] <= slowest ? slow_ : moving_;
    ++cells.start[cellOf_[i] + 1];
    cells.fastest = std::max(cells.fastest, speeds_[i]);
  }
  for (Cells* cells : {&slow_, &moving_}) {
    for (std::size_t c = 1; c <= cellCount; ++c) cells->start[c] += cells->start[c - 1];
    cells->entries.resize(cells->start[cellCount]);
  }
  fill_.resize(2 * cellCount);
  std::copy(slow_.start.begin(), slow_.start.end() - 1, fill_.begin());
  std::copy(moving_.start.begin(), moving_.start.end() - 1,
            fill_.begin() + static_cast<std::ptrdiff_t>(cellCount));
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const bool slow = speeds_[i] <= slowest;
    std::uint32_t& at = fill_[cellOf_[i] + (slow ? 0 : cellCount)];
    (slow ? slow_ : moving_).entries[at++] = {
        bodies[i].position, bodies[i].radius,   speeds_[i],       static_cast<std::uint32_t>(i),
        order_[i],          bodies[i].priority, bodies[i].walking};
  }
}

namespace {
// Nearer first; equally near, the one earlier in the bucket order.
bool nearer(float distanceA, std::uint32_t orderA, float distanceB, std::uint32_t orderB) {
  return distanceA != distanceB ? distanceA < distanceB : orderA < orderB;
}
}  // namespace

bool NavAvoidance::Nearest::wanted(float distanceSquared, std::uint32_t order) const {
  return !full || nearer(distanceSquared, order, bound.distanceSquared, bound.order);
}

void NavAvoidance::Nearest::offer(const Neighbour& neighbour) {
  kept[count++] = neighbour;
  if (count == kRoom) cut();
}

void NavAvoidance::Nearest::cut() {
  if (count <= kMaxNeighbours) return;
  std::nth_element(kept, kept + kMaxNeighbours - 1, kept + count, [](const Neighbour& a, const Neighbour& b) {
    return nearer(a.distanceSquared, a.order, b.distanceSquared, b.order);
  });
  count = kMaxNeighbours;
  full = true;
  bound = kept[kMaxNeighbours - 1];  // the farthest of those kept
}

void NavAvoidance::scanRun(const std::vector<Body>& bodies, std::size_t index, const Cells& cells, int row,
                           int firstColumn, int lastColumn, Nearest& nearest) const {
  const Body& self = bodies[index];
  const float selfSpeed = speeds_[index];
  // The cells of one row lie side by side: one run of entries.
  const std::size_t first = static_cast<std::size_t>(row * columns_ + firstColumn);
  const std::size_t last = static_cast<std::size_t>(row * columns_ + lastColumn);
  for (std::uint32_t k = cells.start[first], end = cells.start[last + 1]; k < end; ++k) {
    const Entry& entry = cells.entries[k];
    const Vec2 offset = entry.position - self.position;
    const float reach = self.radius + entry.radius + kGap + (selfSpeed + entry.speed) * kHorizon;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > reach * reach || entry.body == index) continue;
    if (entry.walking && self.priority < entry.priority) continue;  // it gives way (see share)
    // Someone already standing where we are going is part of the queue, not in the way.
    if (!entry.walking && nearerThan(entry.position, self.destination, kFadeEnd)) continue;
    if (nearest.wanted(distanceSquared, entry.order))
      nearest.offer({distanceSquared, entry.order, entry.body});
  }
}

namespace {
// The cell `at` cells from the grid's start, clamped into the grid (no floor needed: anything
// below zero ends in cell 0 either way).
int cellIndex(float at, int count) {
  return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
}
}  // namespace

int NavAvoidance::columnAt(float x) const { return cellIndex((x - origin_.x) / cell_, columns_); }

int NavAvoidance::rowAt(float y) const { return cellIndex((y - origin_.y) / cell_, rows_); }

void NavAvoidance::scanDisc(const std::vector<Body>& bodies, std::size_t index, const Cells& cells,
                            float range, Nearest& nearest) const {
  if (cells.entries.empty()) return;
  const Vec2 at = bodies[index].position;
  const int ownRow = rowAt(at.y);
  // Rows outwards from the body's own, each as wide as the circle is there. Once the nearest
  // neighbours are all found the circle shrinks to the farthest of them (one as far but earlier
  // in the order still gets in): in a dense crowd a body looks at about its kMaxNeighbours
  // nearest, however big the crowd.
  bool below = true, above = true;
  for (int step = 0; below || above; ++step) {
    for (const int side : {-1, 1}) {
      if (step == 0 && side > 0) continue;
      bool& open = side < 0 ? below : above;
      if (!open) continue;
      const int row = ownRow + side * step;
      if (row < 0 || row >= rows_) {
        open = false;
        continue;
      }
      float reach = range;
      if (nearest.full) reach = std::min(reach, std::sqrt(nearest.bound.distanceSquared));
      reach = reach * 1.001f + 1e-4f;  // no rounding leaves out one right at the edge
      const float rowLow = origin_.y + static_cast<float>(row) * cell_;
      const float gap = std::max({0.0f, rowLow - at.y, at.y - (rowLow + cell_)});
      if (gap > reach && step > 0) {
        open = false;
        continue;
      }
      const float halfWidth = std::sqrt(std::max(0.0f, reach * reach - gap * gap));
      scanRun(bodies, index, cells, row, columnAt(at.x - halfWidth), columnAt(at.x + halfWidth), nearest);
    }
  }
}

Vec2 NavAvoidance::steeringOf(const std::vector<Body>& bodies, std::size_t index, float maxReach) const {
  const Body& self = bodies[index];
  const float toGo = glm::length(self.destination - self.position);
  const float fade = std::clamp((toGo - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
  if (fade <= 0) return Vec2(0.0f);
  // Nobody farther than this can matter within the look-ahead.
  const auto rangeAmong = [&](const Cells& cells) {
    return self.radius + maxReach + (speeds_[index] + cells.fastest) * kHorizon;
  };
  Nearest nearest;
  scanDisc(bodies, index, moving_, rangeAmong(moving_), nearest);
  scanDisc(bodies, index, slow_, rangeAmong(slow_), nearest);
  // Summed in bucket order, whatever order the search met them in.
  nearest.cut();
  Neighbour* kept = nearest.kept;
  std::sort(kept, kept + nearest.count,
            [](const Neighbour& a, const Neighbour& b) { return a.order < b.order; });
  Vec2 threat(0.0f);
  for (int k = 0; k < nearest.count; ++k) {
    const Body& other = bodies[kept[k].body];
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
  sortIntoOrder(bodies);
  sortIntoCells(bodies);
  float maxReach = 0;
  for (const Body& body : bodies) maxReach = std::max(maxReach, body.radius + kGap);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].walking) steering[i] = steeringOf(bodies, i, maxReach);
}

}  // namespace engine
