#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/MovingBody.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class NavigationSystem;

// Walks its object over the walkable area to a destination. Paths are planned at once, inside
// setDestination, so the remaining distance is valid in the same frame. Each frame (the navigation
// phase) the agent reads its object's position, speeds up at `acceleration` towards `speed`,
// slows down to a standstill at the destination, turns its object to face the way it moves at
// `angularSpeed`, keeps its object at floor height, and gives way to more important agents.
//
// Switching the agent on places it on the walkable area at its object's current position (moved
// to the nearest walkable point if it is off it). Switched off, it forgets its path, neither moves
// nor writes its object, and its velocity reads 0. With no path, or once arrived, it leaves its
// object alone, so the game may turn a character that has arrived.
// A walking agent is a moving body: it sets off the trigger volumes it walks into.
class NavAgent : public Component, public MovingBody {
 public:
  static constexpr int kMinPriority = 0;
  static constexpr int kMaxPriority = 99;

  float speed = 3.5f;           // metres per second
  float angularSpeed = 720.0f;  // degrees per second
  float acceleration = 8.0f;    // metres per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.3f;
  int avoidancePriority = 50;  // 0..99, lower is more important; other values count as the nearest end
  bool updateRotation = true;  // face the way it moves

  NavAgent() = default;
  // Clones copy the designer values; the copy has no path of its own.
  NavAgent(const NavAgent& other);

  static void describe(TypeDescriber<NavAgent>& d);

  // Plans a path from where the object stands. A destination off the walkable area is moved to
  // the nearest walkable point; one that cannot be reached becomes the nearest point that can.
  // False (and no path) when the agent is switched off or there is no walkable area. Sending the
  // destination it already walks to again costs nothing. The stopped flag is left as it is.
  bool setDestination(Vec3 target);
  // Where the path ends: the point given to setDestination, moved onto the walkable area.
  Vec3 destination() const { return destination_; }
  // Distance still to walk along the path; 0 with no path or once arrived.
  float remainingDistance() const;
  // The velocity the agent actually moved with last frame; 0 standing, stopped or switched off.
  Vec3 velocity() const { return velocity_; }
  bool hasPath() const { return hasPath_; }
  // Paths are planned synchronously: there is never a path pending.
  bool pathPending() const { return false; }
  bool isStopped() const { return stopped_; }
  // Stopping halts the agent at once and keeps its path; releasing walks on along it.
  void setStopped(bool stopped);
  // Moves the object straight to the walkable point nearest `position` and walks on from there to
  // the same destination. False when switched off or there is no walkable area.
  bool warp(Vec3 position);
  // Forgets the path and stands still.
  void resetPath();
  // avoidancePriority clamped to 0..99.
  int priority() const;
  void setAvoidancePriority(int priority) { avoidancePriority = priority; }
  // The corners still ahead, the last one being the destination (debug drawing).
  std::vector<Vec3> cornersAhead() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationSystem;

  // One frame of walking; `steering` is the avoidance velocity (XZ) from the system.
  void advance(NavigationSystem& navigation, float dt, Vec2 steering);
  // Puts the object on the walkable area if it has not been since it was switched on.
  void placeIfNeeded(NavigationSystem& navigation);
  bool replan(NavigationSystem& navigation);
  // Room for the corners of a long path in all three path lists, taken at the first plan (a copied
  // agent starts without it), so that walking from one errand to the next allocates nothing.
  void keepRoomForCorners();
  // Plans again only as far as the corner it walks towards.
  bool repair(NavigationSystem& navigation);
  // Starts walking `corners_` from `from`, its first corner.
  void followCorners(Vec3 from);
  void clearPath();
  void arrive();
  Vec3 walkAlong(Vec3 from, float distance);
  float remainingFrom(Vec3 position) const;
  void moveTo(NavigationSystem& navigation, Vec3 position);
  void turnToward(Vec3 direction, float dt);
  void checkDesignerValues();
  NavigationSystem* navigation() const;

  Vec3 requested_{0.0f};    // as given to setDestination
  Vec3 destination_{0.0f};  // on the walkable area
  std::vector<Vec3> corners_;
  std::vector<float> lengthAfter_;  // path length from corner i to the end
  std::vector<Vec3> detour_;
  static constexpr std::size_t kCornerRoom = 32;
  std::size_t next_ = 0;    // index of the corner walked towards
  std::uint64_t bake_ = 0;  // the grid the path was planned on
  Vec3 written_{0.0f};      // where the agent last put its object
  Vec3 velocity_{0.0f};
  Vec2 steering_{0.0f};  // smoothed avoidance velocity
  float currentSpeed_ = 0.0f;
  bool hasPath_ = false;
  bool stopped_ = false;
  bool needsPlacing_ = false;
};

}  // namespace engine
