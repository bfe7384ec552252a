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
  order_.resize(bodies.size());
  std::vector<std::uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    order_[fill[bucketOf_[i]]++] = static_cast<std::uint32_t>(i);
}

Vec2 NavAvoidance::steeringOf(const std::vector<Body>& bodies, std::size_t index, float maxReach,
                              float maxSpeed) const {
  const Body& self = bodies[index];
  const float toGo = glm::length(self.destination - self.position);
  const float fade = std::clamp((toGo - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
  if (fade <= 0) return Vec2(0.0f);
  // Nobody farther than this can matter within the look-ahead.
  const float selfSpeed = glm::length(self.velocity);
  const float range = self.radius + maxReach + (selfSpeed + maxSpeed) * kHorizon;
  const auto bucket = [&](float world, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((world - origin) / kBucketSize)), 0, count - 1);
  };
  const int column0 = bucket(self.position.x - range, origin_.x, columns_);
  const int column1 = bucket(self.position.x + range, origin_.x, columns_);
  const int row0 = bucket(self.position.y - range, origin_.y, rows_);
  const int row1 = bucket(self.position.y + range, origin_.y, rows_);
  Vec2 threat(0.0f);
  for (int row = row0; row <= row1; ++row) {
    for (int column = column0; column <= column1; ++column) {
      const std::size_t b = static_cast<std::size_t>(row * columns_ + column);
      for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
        const std::size_t j = order_[k];
        if (j == index) continue;
        const Body& other = bodies[j];
        const Vec2 offset = other.position - self.position;
        const float reach =
            self.radius + other.radius + kGap + (selfSpeed + glm::length(other.velocity)) * kHorizon;
        if (glm::dot(offset, offset) > reach * reach) continue;
        const float part = share(self, other);
        if (part <= 0) continue;
        // Someone already standing where we are going is part of the queue, not in the way.
        if (!other.walking && glm::length(other.position - self.destination) < kFadeEnd) continue;
        threat += part * steerAway(self, other);
      }
    }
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
  sortIntoBuckets(bodies);
  float maxReach = 0, maxSpeed = 0;
  for (const Body& body : bodies) {
    maxReach = std::max(maxReach, body.radius + kGap);
    maxSpeed = std::max(maxSpeed, glm::length(body.velocity));
  }
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].walking) steering[i] = steeringOf(bodies, i, maxReach, maxSpeed);
}

}  // namespace engine
