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

  // At most this many neighbours, the nearest, steer one body: in a dense crowd the cost of a body
  // stays bounded, and the nearest are the ones that matter.
  static constexpr int kMaxNeighbours = 10;

  // Steering velocity (XZ) of every body, added to its walk along the path; zero for bodies not
  // walking. Neighbours are found through a coarse grid of buckets, so the cost grows with the
  // number of agents near each other rather than with every pair. Allocates nothing once its
  // lists have grown to the crowd's size.
  void compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering);

  // How much of the avoidance between `self` and `other` falls to `self`: 0, 0.5 or 1.
  static float share(const Body& self, const Body& other);

 private:
  static constexpr float kBucketSize = 4.0f;  // metres

  // What the bucket scan reads of a body, kept together.
  struct Entry {
    Vec2 position;
    float radius;
    float speed;
    std::uint32_t body;
  };
  // A neighbour worth steering from: its distance, and its entry in the bucket order.
  struct Neighbour {
    float distanceSquared;
    std::uint32_t entry;
  };

  void sortIntoBuckets(const std::vector<Body>& bodies);
  // The kMaxNeighbours nearest of the neighbours met so far.
  struct Nearest {
    Neighbour kept[kMaxNeighbours];
    int count = 0;
    int farthest = 0;  // index into kept, once it is full
    void offer(float distanceSquared, std::uint32_t entry);
    void findFarthest();
  };

  static Vec2 steerAway(const Body& self, const Body& other);
  // Offers the neighbours in buckets firstColumn..lastColumn of a row that `self` may have to steer
  // from.
  void scanRun(const std::vector<Body>& bodies, std::size_t self, float selfSpeed, int row, int firstColumn,
               int lastColumn, Nearest& nearest) const;
  Vec2 steeringOf(const std::vector<Body>& bodies, std::size_t self, float maxReach, float maxSpeed) const;

  Vec2 origin_{0.0f};
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t>
      bucketStart_;  // bodies of bucket b: entries_[bucketStart_[b] .. bucketStart_[b + 1])
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> bucketOf_;
  std::vector<std::uint32_t> fill_;
  std::vector<float> speeds_;  // per body
};

}  // namespace engine
