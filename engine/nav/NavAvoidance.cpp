#include "engine/nav/NavAvoidance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// To the right of a walker heading `h` (Y up: heading +Z has +X on its right).
Vec2 rightOf(Vec2 h) { return Vec2(h.y, -h.x); }

// How `self` steers away from `other`, before its share and the fade. A function of this file
// alone: called from one place, for each of a walker's nearest, it is inlined there.
Vec2 steerAway(const NavAvoidance::Body& self, const NavAvoidance::Body& other) {
  constexpr float kGap = NavAvoidance::kGap;
  constexpr float kHorizon = NavAvoidance::kHorizon;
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

// Sorts the handful of a walker's nearest by `less`, all of whose keys differ: an insertion sort,
// cheaper than a general one for so few.
template <typename T, typename Less>
void sortFew(T* items, int count, Less less) {
  for (int k = 1; k < count; ++k)
    for (int j = k; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

// Buckets along one side, kept modest however far apart the agents are.
constexpr int kMaxBucketsPerSide = 256;
// Cells are made larger until there are at most about this many for each body in them.
constexpr std::size_t kCellsPerBody = 4;
// So few bodies are read one after another, in a single cell.
constexpr std::size_t kReadWhole = 32;

}  // namespace

float NavAvoidance::share(const Body& self, const Body& other) {
  if (!other.walking) return 1.0f;
  if (self.priority == other.priority) return 0.5f;
  return self.priority > other.priority ? 1.0f : 0.0f;
}

namespace {
constexpr Vec2 kHighest(std::numeric_limits<float>::max());
constexpr Vec2 kLowest(std::numeric_limits<float>::lowest());

// Cells are found by rounding, so the search looks this much farther than a body can reach.
constexpr float kRoundingMargin = 0.01f;  // metres
}  // namespace

void NavAvoidance::sortIntoCells(const std::vector<Body>& bodies) {
  // The bucket order: buckets over every body, row by row, each one's bodies in body order.
  Vec2 low(kHighest), high(kLowest);
  for (const Body& body : bodies) {
    low = glm::min(low, body.position);
    high = glm::max(high, body.position);
  }
  const Vec2 span = (high - low) / kBucketSize;
  const int columns = std::clamp(static_cast<int>(span.x) + 1, 1, kMaxBucketsPerSide);
  const int rows = std::clamp(static_cast<int>(span.y) + 1, 1, kMaxBucketsPerSide);
  orderFill_.assign(static_cast<std::size_t>(columns * rows), 0);
  bucketOf_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vec2 at = (bodies[i].position - low) / kBucketSize;
    const int column = std::min(static_cast<int>(at.x), columns - 1);
    const int row = std::min(static_cast<int>(at.y), rows - 1);
    bucketOf_[i] = static_cast<std::uint32_t>(row * columns + column);
    ++orderFill_[bucketOf_[i]];
  }
  std::uint32_t before = 0;
  for (std::uint32_t& fill : orderFill_) before += std::exchange(fill, before);

  standingFrom_.resize(bodies.size());
  walkingFrom_.resize(bodies.size());
  std::size_t standing = 0, walking = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Body& body = bodies[i];
    const Entry entry{
        body.position, body.radius, speeds_[i], static_cast<std::uint32_t>(i), orderFill_[bucketOf_[i]]++,
        body.priority};
    if (body.walking)
      walkingFrom_[walking++] = entry;
    else
      standingFrom_[standing++] = entry;
  }
  standingFrom_.resize(standing);
  walkingFrom_.resize(walking);
  standing_.sort(standingFrom_, kStandingCell);
  walking_.sort(walkingFrom_, kWalkingCell);
}

int NavAvoidance::Cells::column(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - origin.x) / size)), 0, columns - 1);
}

int NavAvoidance::Cells::row(float z) const {
  return std::clamp(static_cast<int>(std::floor((z - origin.y) / size)), 0, rows - 1);
}

void NavAvoidance::Cells::sort(const std::vector<Entry>& from, float cellSize) {
  size = cellSize;
  const auto widen = [](Bounds& bounds, const Entry& entry) {
    bounds.low = glm::min(bounds.low, entry.position);
    bounds.high = glm::max(bounds.high, entry.position);
    bounds.radius = std::max(bounds.radius, entry.radius);
    bounds.speed = std::max(bounds.speed, entry.speed);
  };
  const Bounds none{kHighest, kLowest, 0.0f, 0.0f};
  all = none;
  for (const Entry& entry : from) widen(all, entry);
  origin = from.empty() ? Vec2(0.0f) : all.low;
  if (from.size() < kReadWhole) {  // so few are read one after another
    columns = rows = 1;
    start.assign({0, static_cast<std::uint32_t>(from.size())});
    entries.assign(from.begin(), from.end());
    bounds.assign(1, all);
    return;
  }
  // Bodies spread far apart get larger cells: there is no point in reading empty ones.
  const Vec2 extent = all.high - all.low;
  for (;; size *= 2) {
    columns = std::clamp(static_cast<int>(extent.x / size) + 1, 1, kMaxBucketsPerSide);
    rows = std::clamp(static_cast<int>(extent.y / size) + 1, 1, kMaxBucketsPerSide);
    if (static_cast<std::size_t>(columns * rows) <= kCellsPerBody * from.size()) break;
  }
  const std::size_t cells = static_cast<std::size_t>(columns * rows);
  start.assign(cells + 1, 0);
  cellOf.resize(from.size());
  for (std::size_t k = 0; k < from.size(); ++k) {
    const Vec2 at = (from[k].position - origin) / size;  // no lower than the origin
    const int column = std::min(static_cast<int>(at.x), columns - 1);
    const int row = std::min(static_cast<int>(at.y), rows - 1);
    cellOf[k] = static_cast<std::uint32_t>(row * columns + column);
    ++start[cellOf[k] + 1];
  }
  for (std::size_t c = 1; c <= cells; ++c) start[c] += start[c - 1];
  fill.assign(start.begin(), start.end() - 1);
  entries.resize(from.size());
  bounds.assign(cells, none);
  for (std::size_t k = 0; k < from.size(); ++k) {
    entries[fill[cellOf[k]]++] = from[k];
    widen(bounds[cellOf[k]], from[k]);
  }
}

std::uint64_t NavAvoidance::rankOf(float distanceSquared, std::uint32_t order) {
  // The bits of a float that is not negative count up as its value does.
  return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(distanceSquared)) << 32 | order;
}

void NavAvoidance::Nearest::sortKept() {
  sortFew(kept, kMaxNeighbours, [](const Neighbour& a, const Neighbour& b) { return a.rank < b.rank; });
  farthestSquared = kept[kMaxNeighbours - 1].distanceSquared();
}

// The bounds of a cell round exactly as the distances of the bodies inside them do, so a cell
// passed over never held a body the walker would have steered from.
template <bool kStanding>
void NavAvoidance::scanCell(const Cells& cells, std::size_t cell, const Walker& walker,
                            Nearest& nearest) const {
  const std::uint32_t first = cells.start[cell], end = cells.start[cell + 1];
  if (first == end) return;
  const Body& self = walker.body;
  const Bounds& bounds = cells.bounds[cell];
  const Vec2 outside =
      glm::max(glm::max(bounds.low - self.position, self.position - bounds.high), Vec2(0.0f));
  const float closestSquared = glm::dot(outside, outside);
  const float mostReach = self.radius + bounds.radius + kGap + (walker.speed + bounds.speed) * kHorizon;
  if (closestSquared > mostReach * mostReach || nearest.allNearerThan(closestSquared)) return;
  if constexpr (kStanding) {
    // Everyone in the cell stands where the walker is going: its queue, not in its way.
    const Vec2 farthest =
        glm::max(glm::abs(bounds.low - self.destination), glm::abs(bounds.high - self.destination));
    if (glm::length(farthest) < kFadeEnd) return;
  }
  for (std::uint32_t k = first; k < end; ++k) {
    const Entry& entry = cells.entries[k];
    const Vec2 offset = entry.position - self.position;
    const float distanceSquared = glm::dot(offset, offset);
    // Most bodies of a crowd are within reach but farther than the nearest already found.
    if (nearest.allNearerThan(distanceSquared)) continue;
    const float reach = self.radius + entry.radius + kGap + (walker.speed + entry.speed) * kHorizon;
    if (distanceSquared > reach * reach) continue;
    const std::uint64_t rank = rankOf(distanceSquared, entry.order);
    if (!nearest.mayKeep(rank)) continue;
    if constexpr (kStanding) {
      // Someone already standing where we are going is part of the queue, not in the way.
      if (glm::length(entry.position - self.destination) < kFadeEnd) continue;
    } else {
      // Itself, or a more important walker, which gives way (see share).
      if (entry.body == walker.index || self.priority < entry.priority) continue;
    }
    nearest.offer(rank, entry.body);
  }
}

template <bool kStanding>
void NavAvoidance::search(const Cells& cells, const Walker& walker, Nearest& nearest) const {
  if (cells.entries.empty()) return;
  if (cells.bounds.size() == 1) {
    scanCell<kStanding>(cells, 0, walker, nearest);
    return;
  }
  const Body& self = walker.body;
  // Nobody farther than this can matter within the look-ahead.
  const float range =
      self.radius + cells.all.radius + kGap + (walker.speed + cells.all.speed) * kHorizon + kRoundingMargin;
  const int column0 = cells.column(self.position.x - range);
  const int column1 = cells.column(self.position.x + range);
  const int row0 = cells.row(self.position.y - range);
  const int row1 = cells.row(self.position.y + range);
  const int ownColumn = cells.column(self.position.x);
  const int ownRow = cells.row(self.position.y);
  // Cells firstColumn..lastColumn of a row.
  const auto scanRow = [&](int row, int firstColumn, int lastColumn) {
    const auto first = static_cast<std::size_t>(row * cells.columns + firstColumn);
    const auto last = static_cast<std::size_t>(row * cells.columns + lastColumn);
    // The cells of a row lie side by side: an empty run is passed over at once.
    if (cells.start[first] == cells.start[last + 1]) return;
    for (std::size_t cell = first; cell <= last; ++cell) scanCell<kStanding>(cells, cell, walker, nearest);
  };
  // Cells firstRow..lastRow of a column.
  const auto scanColumn = [&](int column, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row)
      scanCell<kStanding>(cells, static_cast<std::size_t>(row * cells.columns + column), walker, nearest);
  };
  scanCell<kStanding>(cells, static_cast<std::size_t>(ownRow * cells.columns + ownColumn), walker, nearest);
  // Rings of cells round the walker's own, nearest first, as far as they lie within range. Once
  // the nearest neighbours are all found, a ring that lies farther off than the farthest of them
  // is not looked into: in a dense crowd a walker looks at about its kMaxNeighbours nearest,
  // however big the crowd.
  for (int ring = 1;; ++ring) {
    const int left = ownColumn - ring, right = ownColumn + ring;
    const int top = ownRow - ring, bottom = ownRow + ring;
    if (left < column0 && right > column1 && top < row0 && bottom > row1) return;
    if (ring >= 2) {
      const float closest = static_cast<float>(ring - 1) * cells.size - kRoundingMargin;  // of this ring
      if (nearest.allNearerThan(closest * closest)) return;
    }
    const int firstColumn = std::max(left, column0), lastColumn = std::min(right, column1);
    if (top >= row0) scanRow(top, firstColumn, lastColumn);
    if (bottom <= row1) scanRow(bottom, firstColumn, lastColumn);
    const int firstRow = std::max(top + 1, row0), lastRow = std::min(bottom - 1, row1);
    if (left >= column0) scanColumn(left, firstRow, lastRow);
    if (right <= column1) scanColumn(right, firstRow, lastRow);
  }
}

Vec2 NavAvoidance::steeringOf(const std::vector<Body>& bodies, std::size_t index) const {
  const Body& self = bodies[index];
  const float toGo = glm::length(self.destination - self.position);
  const float fade = std::clamp((toGo - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
  if (fade <= 0) return Vec2(0.0f);
  const Walker walker{self, index, speeds_[index]};
  Nearest nearest;
  // Those standing first: in a crowd they are the most, and often the nearest.
  search<true>(standing_, walker, nearest);
  search<false>(walking_, walker, nearest);
  // Summed in bucket order, whatever order the search met them in.
  Neighbour* kept = nearest.kept;
  sortFew(kept, nearest.count, [](const Neighbour& a, const Neighbour& b) { return a.order() < b.order(); });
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

void NavAvoidance::reserveFor(std::size_t bodies) {
  reserved_ = bodies;
  for (std::vector<Entry>* list : {&standingFrom_, &walkingFrom_, &standing_.entries, &walking_.entries})
    list->reserve(bodies);
  for (Cells* cells : {&standing_, &walking_}) {
    const std::size_t most = kCellsPerBody * bodies + 1;
    cells->cellOf.reserve(bodies);
    cells->start.reserve(most + 1);
    cells->fill.reserve(most);
    cells->bounds.reserve(most);
  }
}

void NavAvoidance::compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering) {
  steering.assign(bodies.size(), Vec2(0.0f));
  if (bodies.size() < 2) return;
  if (bodies.size() > reserved_) reserveFor(bodies.size());
  speeds_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) speeds_[i] = glm::length(bodies[i].velocity);
  sortIntoCells(bodies);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].walking) steering[i] = steeringOf(bodies, i);
}

}  // namespace engine
