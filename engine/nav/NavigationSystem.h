#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Types.h"
#include "engine/nav/NavAvoidance.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"

namespace engine {

class NavAgent;
class World;

// The world's navigation service: the walkable grid baked from every active NavSurface minus every
// NavObstacle, path planning on it, and, in the navigation phase of each frame, local avoidance and
// one step of every enabled agent on an active object (agents register themselves while enabled).
// The grid is baked at first use and again before the next use after a floor or obstacle was
// switched on or off, or at once by rebake(); paths planned on an older grid are planned again.
class NavigationSystem : public WorldSystem {
 public:
  explicit NavigationSystem(World& world) : world_(world) {}
  // The world's navigation system, added on first use.
  static NavigationSystem& of(World& world);

  // Bakes the walkable grid now, from the floors and obstacles as they stand.
  void rebake();
  // Bake again before the grid is next used.
  void markDirty() { dirty_ = true; }
  // The walkable grid, baked first if it is out of date.
  const NavGrid& grid();
  // How many times the grid has been baked.
  std::uint64_t bakeCount() const { return bakes_; }

  // The walkable point nearest `point` for an agent of `radius`, at floor height.
  std::optional<Vec3> nearestWalkable(Vec3 point, float radius);
  // Corners of a path from `from` towards `to` (see NavPathfinder).
  NavPathfinder::Result plan(Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners);

  const std::vector<NavAgent*>& agents() const { return agents_; }

  void navigation(World& world) override;
  void objectDestroyed(World& world, GameObject& object) override;
  void sceneUnloading(World& world) override;

 private:
  friend class NavAgent;

  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  void collectBodies();
  void warnNoWalkableArea();

  World& world_;
  NavGrid grid_;
  NavPathfinder pathfinder_;
  bool dirty_ = true;
  std::uint64_t bakes_ = 0;
  bool warnedEmpty_ = false;
  std::vector<NavAgent*> agents_;
  NavAvoidance avoidance_;
  std::vector<NavAvoidance::Body> bodies_;
  std::vector<Vec2> steering_;
};

}  // namespace engine
