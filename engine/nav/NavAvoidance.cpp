#include "engine/nav/NavAvoidance.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// To the right of a walker heading `h` (Y up: heading +Z has +X on its right).
Vec2 rightOf(Vec2 h) { return Vec2(h.y, -h.x); }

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

void NavAvoidance::compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering) {
  steering.assign(bodies.size(), Vec2(0.0f));
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Body& self = bodies[i];
    if (!self.walking) continue;
    const float toGo = glm::length(self.destination - self.position);
    const float fade = std::clamp((toGo - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
    if (fade <= 0) continue;
    Vec2 threat(0.0f);
    for (std::size_t j = 0; j < bodies.size(); ++j) {
      if (j == i) continue;
      const Body& other = bodies[j];
      const float part = share(self, other);
      if (part <= 0) continue;
      // Someone already standing where we are going is part of the queue, not in the way.
      if (!other.walking && glm::length(other.position - self.destination) < kFadeEnd) continue;
      threat += part * steerAway(self, other);
    }
    Vec2 velocity = threat * (self.maxSpeed * kGain * fade);
    const float limit = self.maxSpeed * kMaxShare;
    const float speed = glm::length(velocity);
    if (speed > limit) velocity *= limit / speed;
    steering[i] = velocity;
  }
}

}  // namespace engine
