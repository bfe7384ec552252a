/*
 * Keeps the walkable grid in step with the scene's floors and obstacles, and moves the agents over
 * it once per navigation phase. Changes only set a dirty flag; access through grid() bakes when
 * the flag is set, so several switches in a row cost one bake. Planning and point queries go
 * through that same access. In the frame step, agents, bodies and steering results share one
 * index, which ties each agent to its avoidance result.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

constexpr float kDefaultCellSize = 0.25f;

std::string describe(Vec2 v) {
  char text[64];
  // %g keeps six significant digits and drops trailing zeros, so 2.5 and 0 print as (2.5, 0).
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(v.x), static_cast<double>(v.y));
  return text;
}

std::string describe(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

std::vector<NavGrid::Floor> collectFloors(World& world) {
  std::vector<NavGrid::Floor> floors;
  for (NavSurface* surface : world.findObjectsOfType<NavSurface>()) {
    if (!surface->isActiveAndEnabled()) continue;
    const std::string where = "NavSurface on '" + surface->gameObject().name() + "'";
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(surface->size.x > 0 && surface->size.y > 0)) {
      Log::error(where + ": size must be positive, got " + describe(surface->size) + "; floor left out");
      continue;
    }
    float cellSize = surface->cellSize;
    if (!(cellSize > 0)) {
      Log::error(where + ": cellSize must be positive, got " + std::to_string(cellSize) + "; using 0.25");
      cellSize = kDefaultCellSize;
    }
    floors.push_back({surface->transform().localToWorld(), surface->size, cellSize});
  }
  return floors;
}

std::vector<NavGrid::Block> collectBlocks(World& world) {
  std::vector<NavGrid::Block> blocks;
  for (NavObstacle* obstacle : world.findObjectsOfType<NavObstacle>()) {
    if (!obstacle->isActiveAndEnabled()) continue;
    const Vec3 size = obstacle->size;
    // Unlike a floor, an obstacle may have a size of zero along an axis; NaN is still rejected.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) {
      Log::error("NavObstacle on '" + obstacle->gameObject().name() + "': size must not be negative, got " +
                 describe(size) + "; obstacle left out");
      continue;
    }
    NavGrid::Block block;
    std::size_t corner = 0;
    // Takes the eight corners to world space one by one, so a turned or scaled box keeps its true
    // shape. A size of 2 around a centre of 0 gives local corners at -1 and 1.
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f})
          block.corners[corner++] =
              obstacle->transform().transformPoint(obstacle->center + size * Vec3(sx, sy, sz));
    blocks.push_back(block);
  }
  return blocks;
}

}  // namespace

NavigationSystem& NavigationSystem::of(World& world) {
  if (auto* existing = world.system<NavigationSystem>()) return *existing;
  return world.addSystem<NavigationSystem>(world);
}

void NavigationSystem::rebake() {
  const std::vector<NavGrid::Floor> floors = collectFloors(world_);
  // A false result still leaves a usable grid, only with coarser cells than the floors asked for.
  if (!grid_.bake(floors, collectBlocks(world_)))
    Log::warning("navigation: the walkable area is too large for its cells; baked with cells of " +
                 std::to_string(grid_.cellSize()) + " m");
  dirty_ = false;
  ++bakes_;
  // Lets the empty-area warning appear again, at most once per bake.
  warnedEmpty_ = false;
}

const NavGrid& NavigationSystem::grid() {
  if (dirty_) rebake();
  return grid_;
}

std::optional<Vec3> NavigationSystem::nearestWalkable(Vec3 point, float radius) {
  const NavGrid& walkable = grid();
  if (walkable.empty()) warnNoWalkableArea();
  return walkable.nearestWalkable(point, radius);
}

NavPathfinder::Result NavigationSystem::plan(Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners) {
  const NavGrid& walkable = grid();
  if (walkable.empty()) warnNoWalkableArea();
  return pathfinder_.plan(walkable, from, to, radius, corners);
}

void NavigationSystem::warnNoWalkableArea() {
  if (warnedEmpty_) return;
  warnedEmpty_ = true;
  Log::warning("navigation: there is no walkable area (no active NavSurface); agents cannot move");
}

// The order matters: the grid is made current before agents are placed on it, all bodies are
// gathered before avoidance compares them, and agents advance only once every steering result is
// known, so none reacts to a neighbour that has already moved this frame. Without agents, nothing
// is baked here.
void NavigationSystem::navigation(World& world) {
  if (agents_.empty()) return;
  grid();
  const float dt = static_cast<float>(world.time().deltaTime());
  for (NavAgent* agent : agents_) agent->placeIfNeeded(*this);
  collectBodies();
  avoidance_.compute(bodies_, steering_);
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->advance(*this, dt, steering_[i]);
}

void NavigationSystem::collectBodies() {
  bodies_.resize(agents_.size());
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    const NavAgent& agent = *agents_[i];
    NavAvoidance::Body& body = bodies_[i];
    const Vec3 position = agent.transform().position();
    body.position = Vec2(position.x, position.z);
    body.velocity = Vec2(agent.velocity_.x, agent.velocity_.z);
    body.destination = Vec2(agent.destination_.x, agent.destination_.z);
    body.radius = agent.radius;
    body.maxSpeed = agent.speed;
    body.priority = agent.priority();
    body.walking = agent.hasPath_ && !agent.stopped_;
    if (!body.walking) continue;  // only a walker's own heading is ever read
    // The heading is the current velocity; below 0.05 it is the direction to the next corner, so
    // an agent about to set off already faces its way. If that is nearly zero too, the object's
    // forward direction is used.
    Vec2 heading = body.velocity;
    if (glm::length(heading) < 0.05f && agent.hasPath_ && agent.next_ < agent.corners_.size())
      heading = Vec2(agent.corners_[agent.next_].x, agent.corners_[agent.next_].z) - body.position;
    if (glm::length(heading) < 1e-4f) {
      const Vec3 forward = agent.transform().forward();
      heading = Vec2(forward.x, forward.z);
    }
    // A forward direction pointing straight up or down has no length on the floor and cannot be
    // normalized, so a fixed direction replaces it.
    body.heading = glm::length(heading) > 1e-6f ? glm::normalize(heading) : Vec2(0, 1);
  }
}

void NavigationSystem::add(NavAgent& agent) {
  // Adding an agent twice has no effect, so it advances once per frame.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::remove(NavAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Drops the agents of a destroyed object, so that the frame step does not follow pointers to them.
void NavigationSystem::objectDestroyed(World&, GameObject& object) {
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](NavAgent* agent) { return &agent->gameObject() == &object; }),
                agents_.end());
}

// Only marks the grid; the bake waits until the grid is next asked for.
void NavigationSystem::sceneUnloading(World&) { markDirty(); }

}  // namespace engine
