#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one game-wide generator. Seeded runs are reproducible draw for draw.
class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}

  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // [minInclusive, maxExclusive); equal or reversed bounds give the lower one.
  int range(int minInclusive, int maxExclusive);
  // [min, max], both ends included; reversed bounds are swapped.
  float range(float min, float max);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }

  std::mt19937_64& generator() { return engine_; }

  // The generator of the running game (one per process).
  static Random& global();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
