#pragma once

#include <bit>
#include <cstdint>
#include <limits>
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
    Vec2 heading{0.0f, 1.0f};  // unit XZ direction it walks (or means to); read of walkers only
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
  // walking. Neighbours are found through grids of cells, the standing and the walking apart, read
  // nearest first, and a cell none of whose bodies could be among the nearest is passed over
  // whole: the cost of a walker stays about the same however many stand about. Allocates nothing
  // once its lists have grown to the crowd's size.
  void compute(const std::vector<Body>& bodies, std::vector<Vec2>& steering);

  // How much of the avoidance between `self` and `other` falls to `self`: 0, 0.5 or 1.
  static float share(const Body& self, const Body& other);

 private:
  static constexpr float kBucketSize = 4.0f;  // metres: the buckets that fix the bucket order
  // Standing agents are looked up in finer cells than walkers: they are most of a crowd, and the
  // nearest of them are found without reading the rest.
  static constexpr float kStandingCell = 2.0f;  // metres
  static constexpr float kWalkingCell = 4.0f;   // metres

  // What the search reads of a body, kept together. `order` is the body's place in the bucket
  // order (the buckets of kBucketSize one after another, each one's bodies in body order): the
  // nearest are chosen, and summed, in that order, whichever cell holds them.
  struct Entry {
    Vec2 position;
    float radius;
    float speed;
    std::uint32_t body;
    std::uint32_t order;
    int priority;
  };
  // Where the bodies of a cell lie, and the most any of them reaches: enough to pass over a cell
  // at once when none of its bodies can matter to a walker.
  struct Bounds {
    Vec2 low;
    Vec2 high;
    float radius;
    float speed;
  };
  // The standing or the walking bodies, sorted into square cells.
  struct Cells {
    float size = 1.0f;
    Vec2 origin{0.0f};
    int columns = 0;
    int rows = 0;
    Bounds all{};                      // of every body in the cells
    std::vector<std::uint32_t> start;  // the bodies of cell c: entries[start[c] .. start[c + 1])
    std::vector<Entry> entries;
    std::vector<Bounds> bounds;  // per cell
    std::vector<std::uint32_t> fill;
    std::vector<std::uint32_t> cellOf;  // per entry, while sorting

    // Sorts `from` into cells of `cellSize`, or larger ones when the bodies are few and far
    // apart; a handful of bodies share a single cell.
    void sort(const std::vector<Entry>& from, float cellSize);
    int column(float x) const;
    int row(float z) const;
  };
  // A neighbour worth steering from, ranked by its distance and then its place in the bucket
  // order (see rankOf): the smaller the rank, the nearer.
  struct Neighbour {
    std::uint64_t rank;
    std::uint32_t body;
    float distanceSquared() const { return std::bit_cast<float>(static_cast<std::uint32_t>(rank >> 32)); }
    std::uint32_t order() const { return static_cast<std::uint32_t>(rank); }
  };
  static std::uint64_t rankOf(float distanceSquared, std::uint32_t order);
  // The kMaxNeighbours nearest of the neighbours met so far; nearest first once full.
  struct Nearest {
    Neighbour kept[kMaxNeighbours];
    int count = 0;
    // The squared distance of the farthest kept once the list is full, until then infinite: a
    // body farther than this is passed over before anything else of it is worked out.
    float farthestSquared = std::numeric_limits<float>::infinity();
    bool full() const { return count == kMaxNeighbours; }
    // False when a neighbour of this rank could not be one of the nearest any more.
    bool mayKeep(std::uint64_t rank) const { return !full() || rank < kept[kMaxNeighbours - 1].rank; }
    // True when the nearest are all found and every one of them is nearer than this.
    bool allNearerThan(float distanceSquared) const { return distanceSquared > farthestSquared; }
    // Takes a neighbour mayKeep let through, in place of the farthest once full. Inline: a walker
    // in a crowd offers a score of them.
    void offer(std::uint64_t rank, std::uint32_t body) {
      if (!full()) {
        kept[count++] = {rank, body};
        if (full()) sortKept();
        return;
      }
      int at = kMaxNeighbours - 1;  // the farthest makes room
      for (; at > 0 && rank < kept[at - 1].rank; --at) kept[at] = kept[at - 1];
      kept[at] = {rank, body};
      farthestSquared = kept[kMaxNeighbours - 1].distanceSquared();
    }
    // Nearest first, once the list has filled up.
    void sortKept();
  };
  // What the search needs of the walker being steered.
  struct Walker {
    const Body& body;
    std::size_t index;
    float speed;
  };

  void sortIntoCells(const std::vector<Body>& bodies);
  // Offers the bodies of `cells` the walker may have to steer from, the nearest cells first.
  template <bool kStanding>
  void search(const Cells& cells, const Walker& walker, Nearest& nearest) const;
  template <bool kStanding>
  void scanCell(const Cells& cells, std::size_t cell, const Walker& walker, Nearest& nearest) const;
  Vec2 steeringOf(const std::vector<Body>& bodies, std::size_t self) const;

  // Makes room in every list for a crowd of `bodies`, however it splits between standing and
  // walking, so that a crowd that changes its mind allocates nothing.
  void reserveFor(std::size_t bodies);

  std::size_t reserved_ = 0;              // bodies there is room for
  std::vector<float> speeds_;             // per body
  std::vector<std::uint32_t> bucketOf_;   // per body
  std::vector<std::uint32_t> orderFill_;  // per bucket
  std::vector<Entry> standingFrom_;
  std::vector<Entry> walkingFrom_;
  Cells standing_;
  Cells walking_;
};

}  // namespace engine
