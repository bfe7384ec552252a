#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// Local avoidance between agents: each walking agent steers away from where its neighbours are
// about to be, passing on its own right when two meet head on. Who gives way follows the avoidance
// priority: the less important agent (higher number) takes all of the steering, equals take half
// each, and an agent standing still cannot give way, so whoever walks past it does. The steering is
// deliberately weak and fades out near an agent's own destination (none within kFadeStart, full
// beyond kFadeEnd), and agents standing at that destination are not avoided at all, so any number
// of agents sent to one point all reach it.
class NavAvoidance {
 public:
  struct Body {
    Vec2 position{0.0f};       // XZ
    Vec2 velocity{0.0f};       // XZ, metres per second
    Vec2 heading{0.0f, 1.0f};  // unit XZ direction it walks (or means to)
    Vec2 destination{0.0f};
    float radius = 0.3f;
    float maxSpeed = 3.5f;
    int priority = 50;     // 0..99, lower is more important
    bool walking = false;  // follows a path and is not stopped
  };

  static constexpr float kFadeStart = 0.5f;
  static constexpr float kFadeEnd = 1.5f;
  static constexpr float kGap = 0.25f;      // wanted room between two agents' edges
  static constexpr float kHorizon = 1.0f;   // seconds looked ahead
  static constexpr float kGain = 1.5f;      // steering speed per unit of threat, times max speed
  static constexpr float kMaxShare = 0.8f;  // steering never exceeds this part of the max speed

  // Steering velocity (XZ) of every body, added to its walk along the path; zero for bodies not
  // walking. Neighbours are found through a coarse grid of buckets, so the cost grows with the
  // number of agents near each other rather than with every pair.
  void compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering);

  // How much of the avoidance between `self` and `other` falls to `self`: 0, 0.5 or 1.
  static float share(const Body& self, const Body& other);

 private:
  static constexpr float kBucketSize = 4.0f;  // metres

  static Vec2 steerAway(const Body& self, const Body& other);
  void sortIntoBuckets(const std::vector<Body>& bodies);
  Vec2 steeringOf(const std::vector<Body>& bodies, std::size_t self, float maxReach, float maxSpeed) const;

  Vec2 origin_{0.0f};
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t>
      bucketStart_;  // bodies of bucket b: order_[bucketStart_[b] .. bucketStart_[b + 1])
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> bucketOf_;
};

}  // namespace engine
