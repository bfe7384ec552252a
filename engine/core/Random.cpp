/*
 * Draws integers and floats from one shared engine state, so the order of calls decides what a
 * seeded run yields.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  // Returns without drawing, so the sequence does not advance.
  if (minInclusive >= maxExclusive) return minInclusive;
  // The distribution includes both ends: range(0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<std::int64_t> dist(minInclusive, std::int64_t{maxExclusive} - 1);
  return static_cast<int>(dist(engine_));
}

float Random::range(float min, float max) {
  if (min > max) std::swap(min, max);
  if (min == max) return min;
  // Draw in [0, 1] with both ends reachable, then scale.
  constexpr std::uint64_t kSteps = (1ull << 24);
  std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
  // For range(2, 4), a draw of 8388608 gives t = 0.5 and the result 3.
  double t = static_cast<double>(dist(engine_)) / static_cast<double>(kSteps);
  return static_cast<float>(std::lerp(static_cast<double>(min), static_cast<double>(max), t));
}

Random& Random::global() {
  static Random random;
  return random;
}

}  // namespace engine
