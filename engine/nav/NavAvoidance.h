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
  // walking. Neighbours are found through a grid of cells, looked into nearest first, so the cost
  // of a body grows with the number of agents near it rather than with the crowd. Allocates nothing
  // once its lists have grown to the crowd's size.
  void compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering);

  // How much of the avoidance between `self` and `other` falls to `self`: 0, 0.5 or 1.
  static float share(const Body& self, const Body& other);

  // Side of the cells the neighbour search looks through: coarse for a few agents (few cells to
  // look at), finer for a crowd (fewer agents in each). The steering does not depend on it.
  static float searchCellFor(std::size_t bodies);
  // How the search is laid out, fixed rather than picked for the crowd's size, to compare one
  // layout against another.
  struct Search {
    float cell = 0;  // metres; 0: searchCellFor the crowd
    enum class Standing { ByCrowdSize, Apart, Together } standing = Standing::ByCrowdSize;
  };
  void setSearch(Search search) { search_ = search; }

 private:
  // Neighbours that count the same are taken, and summed, in the order of 4 m buckets: the order
  // in which a crowd's steering is added up stays the same whatever cells the search uses.
  static constexpr float kOrderBucket = 4.0f;  // metres
  // Up to kFewBodies agents are looked through in one grid, a crowd in two (see kSlow); beyond
  // kBigCrowd in finer cells.
  static constexpr std::size_t kFewBodies = 32;
  static constexpr std::size_t kBigCrowd = 128;
  static constexpr float kCrowdCell = 2.0f;  // metres

  // Bodies this slow or standing go into a grid of their own: what is near enough to matter
  // of them lies within a smaller circle than of those walking.
  static constexpr float kSlow = 0.25f;  // metres per second

  // What the cell scan reads of a body, kept together.
  struct Entry {
    Vec2 position;
    float radius;
    float speed;
    std::uint32_t body;
    std::uint32_t order;  // its place in the bucket order
    std::int32_t priority;
    bool walking;
  };
  // A neighbour worth steering from: its distance, and the body with its place in the order.
  struct Neighbour {
    float distanceSquared;
    std::uint32_t order;
    std::uint32_t body;
  };
  // Bodies sorted into the cells: those of cell c are entries[start[c] .. start[c + 1]).
  struct Cells {
    std::vector<std::uint32_t> start;
    std::vector<Entry> entries;
    float fastest = 0;  // speed of its fastest body
  };

  void sortIntoOrder(const std::vector<Body>& bodies);
  void sortIntoCells(const std::vector<Body>& bodies);
  // The kMaxNeighbours nearest of the neighbours met so far.
  // Neighbours are gathered, and now and then cut down to the nearest (cheaper than keeping the
  // nearest in order as they come: in a crowd most come nearer than the farthest kept).
  struct Nearest {
    static constexpr int kRoom = 4 * kMaxNeighbours;
    Neighbour kept[kRoom];
    int count = 0;
    bool full = false;  // kMaxNeighbours were kept at the last cut, as far as `bound` at most
    Neighbour bound{};
    // Whether a neighbour this far would be kept.
    bool wanted(float distanceSquared, std::uint32_t order) const;
    void offer(const Neighbour& neighbour);
    // Keeps only the kMaxNeighbours nearest.
    void cut();
  };

  static Vec2 steerAway(const Body& self, const Body& other);
  // Offers the neighbours in cells firstColumn..lastColumn of a row that `self` may have to steer
  // from.
  void scanRun(const std::vector<Body>& bodies, std::size_t self, const Cells& cells, int row,
               int firstColumn, int lastColumn, Nearest& nearest) const;
  // Offers every neighbour of `cells` within `range` of `self` that may matter, rows nearest first.
  void scanDisc(const std::vector<Body>& bodies, std::size_t self, const Cells& cells, float range,
                Nearest& nearest) const;
  int columnAt(float x) const;
  int rowAt(float y) const;
  Vec2 steeringOf(const std::vector<Body>& bodies, std::size_t self, float maxReach) const;

  Search search_;
  std::vector<std::uint32_t> order_;  // per body: its place in the bucket order
  std::vector<std::uint32_t> orderStart_;
  // The search grid: cells of cell_ metres from origin_, for the slow bodies and for the others.
  Vec2 origin_{0.0f};
  float cell_ = kOrderBucket;
  int columns_ = 0;
  int rows_ = 0;
  Cells slow_;
  Cells moving_;
  std::vector<std::uint32_t> cellOf_;
  std::vector<std::uint32_t> fill_;
  std::vector<float> speeds_;  // per body
};

}  // namespace engine
