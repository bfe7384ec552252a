/*
 * Moves an object along a planned path over the walkable grid, one step per frame. setDestination
 * stores the requested point and replan turns it into corners, which advance then consumes through
 * walkAlong, with next_ marking the corner ahead. written_ and bake_ remember where the agent last
 * put its object and which grid the path belongs to, and a mismatch in either makes advance plan
 * again before it steps. A blocked step goes to repair, which falls back to replan. Switching on
 * or off clears the path and speed.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

constexpr float kArrived = 1e-3f;           // remaining distance counted as there
constexpr float kMovedByOthers = 1e-3f;     // the object was moved by someone else: plan again
constexpr float kSteeringResponse = 10.0f;  // per second: how fast avoidance steering follows its aim
constexpr float kTurnBelowSpeed = 0.05f;    // slower than this, the agent keeps its facing
constexpr float kPi = 3.14159265f;

// World z lands in the result's y, so code that reads `.y` of a flattened vector means z.
Vec2 flat(Vec3 p) { return Vec2(p.x, p.z); }

}  // namespace

// Path, speed and the stopped flag are left at their header defaults, so a copy of a stopped agent
// is not stopped.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      avoidancePriority(other.avoidancePriority),
      updateRotation(other.updateRotation) {}

void NavAgent::describe(TypeDescriber<NavAgent>& d) {
  d.field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("avoidancePriority", &NavAgent::avoidancePriority)
      .field("updateRotation", &NavAgent::updateRotation)
      .method("ResetPath", &NavAgent::resetPath)
      .method("SetStopped", &NavAgent::setStopped);
}

NavigationSystem* NavAgent::navigation() const { return world().system<NavigationSystem>(); }

int NavAgent::priority() const { return std::clamp(avoidancePriority, kMinPriority, kMaxPriority); }

// --- switching on and off --------------------------------------------------------------------------

void NavAgent::onEnable() {
  // stopped_ is not touched here or in onDisable, so a stopped agent is still stopped after being
  // switched off and on.
  checkDesignerValues();
  NavigationSystem::of(world()).add(*this);
  clearPath();
  velocity_ = Vec3(0.0f);
  currentSpeed_ = 0;
  // Placed at the first use rather than here: while a scene is being built, its floors may not
  // be switched on yet.
  needsPlacing_ = true;
}

void NavAgent::onDisable() {
  if (NavigationSystem* system = navigation()) system->remove(*this);
  clearPath();
  velocity_ = Vec3(0.0f);
  currentSpeed_ = 0;
  needsPlacing_ = false;
}

void NavAgent::checkDesignerValues() {
  const auto check = [this](float& value, const char* name, float fallback) {
    // NaN fails the first test and infinity the second. Zero passes; for acceleration it means
    // full speed at once (see advance).
    if (value >= 0 && std::isfinite(value)) return;
    Log::error("NavAgent on '" + gameObject().name() + "': " + name + " must be a number >= 0, got " +
               std::to_string(value) + "; using " + std::to_string(fallback));
    value = fallback;
  };
  // The fallbacks repeat the initial values in the header, so change both together.
  check(speed, "speed", 3.5f);
  check(angularSpeed, "angularSpeed", 720.0f);
  check(acceleration, "acceleration", 8.0f);
  check(stoppingDistance, "stoppingDistance", 0.0f);
  check(radius, "radius", 0.3f);
}

void NavAgent::placeIfNeeded(NavigationSystem& system) {
  if (!needsPlacing_) return;
  // Dropped before the search: if no walkable point is found, the object stays where it is and
  // placing is not tried again until the next switch-on.
  needsPlacing_ = false;
  if (const std::optional<Vec3> spot = system.nearestWalkable(transform().position(), radius))
    moveTo(system, *spot);
}

// --- paths -----------------------------------------------------------------------------------------

bool NavAgent::setDestination(Vec3 target) {
  if (!isActiveAndEnabled()) {
    Log::warning("NavAgent on '" + gameObject().name() + "': setDestination while the agent is switched off");
    return false;
  }
  NavigationSystem& system = NavigationSystem::of(world());
  system.grid();  // bake first if anything changed, so the check below sees the current grid
  // Must come before planning, because replan starts from the object's current position.
  placeIfNeeded(system);
  // Some callers send their destination every frame: keep walking the path already planned.
  if (hasPath_ && bake_ == system.bakeCount() && target == requested_) return true;
  // Kept as given, not snapped to the grid, so later replans aim at the original point and a
  // repeated request compares equal.
  requested_ = target;
  return replan(system);
}

void NavAgent::keepRoomForCorners() {
  // repair swaps corners_ with detour_, so both need the room; lengthAfter_ grows along with them.
  if (corners_.capacity() >= kCornerRoom && detour_.capacity() >= kCornerRoom) return;
  corners_.reserve(kCornerRoom);
  detour_.reserve(kCornerRoom);
  lengthAfter_.reserve(kCornerRoom);
}

// Any result other than None is walked, so true does not mean that the path ends at the requested
// point.
bool NavAgent::replan(NavigationSystem& system) {
  keepRoomForCorners();
  const Vec3 from = transform().position();
  const NavPathfinder::Result result = system.plan(from, requested_, radius, corners_);
  bake_ = system.bakeCount();
  if (result == NavPathfinder::Result::None) {
    clearPath();
    return false;
  }
  destination_ = corners_.back();
  followCorners(from);
  return true;
}

bool NavAgent::repair(NavigationSystem& system) {
  keepRoomForCorners();
  const Vec3 from = transform().position();
  if (next_ >= corners_.size() ||
      system.plan(from, corners_[next_], radius, detour_) != NavPathfinder::Result::Reached)
    return replan(system);
  // A short search to the corner it was heading for, then the rest of the path as it was.
  detour_.insert(detour_.end(), corners_.begin() + static_cast<std::ptrdiff_t>(next_) + 1, corners_.end());
  // detour_ already ends at corner next_, so only later corners were appended: with A B C D, next_
  // 2 and a detour P X C, the path becomes P X C D.
  corners_.swap(detour_);
  followCorners(from);
  return true;
}

void NavAgent::followCorners(Vec3 from) {
  // Needs at least one corner, or size() - 1 wraps round. Summed from the end: corners at 0, 3 and
  // 7 along a line give 7, 4, 0.
  lengthAfter_.assign(corners_.size(), 0.0f);
  for (std::size_t i = corners_.size() - 1; i-- > 0;)
    lengthAfter_[i] = lengthAfter_[i + 1] + glm::length(corners_[i + 1] - corners_[i]);
  // Corner 0 is the starting point. With a single corner nothing is left ahead, and advance
  // arrives at once.
  next_ = 1;
  hasPath_ = true;
  written_ = from;
}

// Leaves velocity_ and currentSpeed_ to the caller, and destination_ keeps its last value.
void NavAgent::clearPath() {
  hasPath_ = false;
  corners_.clear();
  lengthAfter_.clear();
  next_ = 0;
  steering_ = Vec2(0.0f);
}

void NavAgent::resetPath() {
  clearPath();
  velocity_ = Vec3(0.0f);
  currentSpeed_ = 0;
}

// velocity_ is kept, so the final step's movement can still be read; the next advance finds no
// path and zeroes it.
void NavAgent::arrive() {
  clearPath();
  currentSpeed_ = 0;
}

float NavAgent::remainingFrom(Vec3 position) const {
  if (!hasPath_ || next_ >= corners_.size()) return 0.0f;
  return glm::length(corners_[next_] - position) + lengthAfter_[next_];
}

float NavAgent::remainingDistance() const { return remainingFrom(transform().position()); }

std::vector<Vec3> NavAgent::cornersAhead() const {
  if (!hasPath_) return {};
  return std::vector<Vec3>(corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end());
}

void NavAgent::setStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) {
    velocity_ = Vec3(0.0f);
    currentSpeed_ = 0;
  }
}

bool NavAgent::warp(Vec3 position) {
  if (!isActiveAndEnabled()) {
    Log::warning("NavAgent on '" + gameObject().name() + "': warp while the agent is switched off");
    return false;
  }
  NavigationSystem& system = NavigationSystem::of(world());
  const std::optional<Vec3> spot = system.nearestWalkable(position, radius);
  if (!spot) return false;
  // The agent is being put on walkable ground here, so a pending placement is no longer needed.
  needsPlacing_ = false;
  moveTo(system, *spot);
  velocity_ = Vec3(0.0f);
  currentSpeed_ = 0;
  steering_ = Vec2(0.0f);
  // The old corners start from the old spot. A failed plan drops the path, yet the warp itself
  // still counts as done.
  if (hasPath_) replan(system);
  return true;
}

// --- walking ---------------------------------------------------------------------------------------

Vec3 NavAgent::walkAlong(Vec3 from, float distance) {
  Vec3 at = from;
  // One step may pass several corners, moving next_ on. With 5 to walk and legs of 2 and 4, it
  // uses up the first leg and stops three quarters along the second. A zero-length leg takes the
  // first branch, so nothing divides by zero.
  while (distance > 0 && next_ < corners_.size()) {
    const Vec3 leg = corners_[next_] - at;
    const float length = glm::length(leg);
    if (length <= distance) {
      at = corners_[next_++];
      distance -= length;
    } else {
      at += leg * (distance / length);
      distance = 0;
    }
  }
  return at;
}

void NavAgent::moveTo(NavigationSystem& system, Vec3 position) {
  // Where the grid gives no floor height, the given y stays.
  position.y = system.grid().floorHeight(flat(position)).value_or(position.y);
  transform().setPosition(position);
  // Read back from the transform, so advance later compares its position with a value from the
  // same source.
  written_ = transform().position();
}

void NavAgent::turnToward(Vec3 direction, float dt) {
  const Vec2 wanted = flat(direction);
  if (glm::length(wanted) < kTurnBelowSpeed) return;
  const Vec3 forward = transform().forward();
  const float wantedYaw = std::atan2(wanted.x, wanted.y);
  float turn = wantedYaw;
  if (glm::length(flat(forward)) > 1e-4f) {
    turn = wantedYaw - std::atan2(forward.x, forward.z);
    // Wraps to half a turn either way, so the agent turns the shorter way: from 170 to -170
    // degrees, -340 becomes 20.
    turn = std::remainder(turn, 2 * kPi);
  }
  const float most = glm::radians(angularSpeed) * dt;
  turn = std::clamp(turn, -most, most);
  transform().setRotation(glm::angleAxis(turn, Vec3(0, 1, 0)) * transform().rotation());
}

void NavAgent::advance(NavigationSystem& system, float dt, Vec2 steering) {
  if (!hasPath_) {
    velocity_ = Vec3(0.0f);
    return;
  }
  const Vec3 position = transform().position();
  // Moved by someone else, or the floor changed under the path: plan again from here.
  if (glm::length(position - written_) > kMovedByOthers || bake_ != system.bakeCount()) {
    if (!replan(system)) {
      velocity_ = Vec3(0.0f);
      return;
    }
  }
  // Comes after the replanning above, so a stopped agent's path still adapts to a push or a new
  // grid. It also keeps dt above zero for the division below.
  if (stopped_ || dt <= 0) return;

  const float toGo = remainingFrom(position) - stoppingDistance;
  if (toGo <= kArrived) {
    arrive();
    velocity_ = Vec3(0.0f);
    return;
  }
  // Speed up at the acceleration, and brake at it in time to stand still at the end.
  const float cap = acceleration > 0 ? std::min(speed, std::sqrt(2 * acceleration * toGo)) : speed;
  // With acceleration 8 and speed 3.5, 1 m to go allows a braking speed of 4, so speed is the
  // limit; at 0.25 m the cap falls to 2.
  currentSpeed_ = acceleration > 0 ? std::min(currentSpeed_ + acceleration * dt, cap) : cap;
  // Closes a fifth of the gap at dt 0.02; the min stops a frame longer than 0.1 s from
  // overshooting.
  steering_ += (steering - steering_) * std::min(1.0f, dt * kSteeringResponse);
  const float step = std::min(currentSpeed_ * dt, toGo);

  const NavGrid& grid = system.grid();
  // An agent standing off the walkable area skips the line test, so it can walk back on.
  const bool onWalkable = grid.walkableAt(flat(position), radius);
  // This already moves next_ on, so repair may aim for a later corner, or replan if none is left.
  const Vec3 along = walkAlong(position, step);
  Vec3 target = along + Vec3(steering_.x, 0, steering_.y) * dt;
  bool clear = !onWalkable || grid.clearLine(flat(position), flat(target), radius);
  if (!clear && target != along) {  // giving way never takes an agent off the walkable area
    target = along;
    clear = grid.clearLine(flat(position), flat(target), radius);
  }
  if (!clear) {
    // Pushed off the line of its path: the straight way on is blocked, so find a way round.
    if (!repair(system)) return;
    // The path now starts at `position` again, so the step is walked afresh, without steering.
    target = walkAlong(position, step);
  }
  moveTo(system, target);
  // Taken from where the object ended up, so it includes steering and any change in floor height.
  velocity_ = (written_ - position) / dt;
  if (updateRotation) turnToward(velocity_, dt);
  if (remainingFrom(written_) - stoppingDistance <= kArrived) arrive();
}

WOOLWOOD_COMPONENT(NavAgent)

}  // namespace engine
