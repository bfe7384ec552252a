#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using engine::GameObject;
using engine::NavAgent;
using engine::NavigationSystem;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr double kFrame = 1.0 / 60;
constexpr float kHalfFloor = 20.0f;  // a 40 x 40 m floor

void addCrate(World& world, Vec3 centre, Vec3 size) {
  GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition(centre + Vec3(0, size.y / 2, 0));
  crate.addComponent<engine::NavObstacle>()->size = size;
}

// The floor with a 4 x 4 pattern of crates and three long walls between them.
void buildYard(World& world) {
  world.createObject("Floor").addComponent<engine::NavSurface>()->size = Vec2(2 * kHalfFloor);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      addCrate(world, Vec3(-15.0f + 10.0f * static_cast<float>(i), 0, -15.0f + 10.0f * static_cast<float>(j)),
               Vec3(2, 1, 2));
  addCrate(world, Vec3(-10, 0, 2), Vec3(0.5f, 2, 24));
  addCrate(world, Vec3(0, 0, -4), Vec3(0.5f, 2, 24));
  addCrate(world, Vec3(10, 0, 2), Vec3(0.5f, 2, 24));
}

Vec3 randomPoint(std::mt19937& random) {
  std::uniform_real_distribution<float> coordinate(-kHalfFloor + 1, kHalfFloor - 1);
  return Vec3(coordinate(random), 0, coordinate(random));
}

// One frame of the world with N agents walking between random points; an agent that arrives is
// sent on at once (inside the timing: replanning is part of a frame's cost).
void BM_NavigationFrame(benchmark::State& state) {
  engine::Log::setEnabled(false);
  World world;
  buildYard(world);
  std::mt19937 random(7);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& walker = world.createObject("Walker");
    walker.transform().setPosition(randomPoint(random));
    agents.push_back(walker.addComponent<NavAgent>());
    agents.back()->avoidancePriority = i % 100;
    agents.back()->setDestination(randomPoint(random));
  }
  std::int64_t replans = 0;
  for (auto _ : state) {
    world.step(kFrame);
    for (NavAgent* agent : agents)
      if (!agent->hasPath()) {
        agent->setDestination(randomPoint(random));
        ++replans;
      }
  }
  state.counters["plans_per_frame"] =
      benchmark::Counter(static_cast<double>(replans), benchmark::Counter::kAvgIterations);
  engine::Log::setEnabled(true);
}
BENCHMARK(BM_NavigationFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// One path plan across the yard, round the walls (corner to corner, alternately both ways).
void BM_PlanPath(benchmark::State& state) {
  World world;
  buildYard(world);
  NavigationSystem& navigation = NavigationSystem::of(world);
  std::vector<Vec3> corners;
  const Vec3 ends[] = {Vec3(-18, 0, -18), Vec3(18, 0, 18)};
  int way = 0;
  for (auto _ : state) {
    navigation.plan(ends[way], ends[1 - way], 0.3f, corners);
    way = 1 - way;
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PlanPath)->Unit(benchmark::kMicrosecond);

// The worst plan: the destination is walled in, so the whole reachable area is searched.
void BM_PlanPathUnreachable(benchmark::State& state) {
  World world;
  buildYard(world);
  addCrate(world, Vec3(15, 0, 15), Vec3(6, 1, 0.5f));
  addCrate(world, Vec3(15, 0, 18), Vec3(6, 1, 0.5f));
  addCrate(world, Vec3(12, 0, 16.5f), Vec3(0.5f, 1, 3.5f));
  addCrate(world, Vec3(18, 0, 16.5f), Vec3(0.5f, 1, 3.5f));
  NavigationSystem& navigation = NavigationSystem::of(world);
  std::vector<Vec3> corners;
  for (auto _ : state) {
    navigation.plan(Vec3(-18, 0, -18), Vec3(15, 0, 16.5f), 0.3f, corners);
    benchmark::DoNotOptimize(corners.data());
  }
}
BENCHMARK(BM_PlanPathUnreachable)->Unit(benchmark::kMicrosecond);

// Baking the walkable grid of the yard (160 x 160 cells, 19 obstacles).
void BM_BakeGrid(benchmark::State& state) {
  World world;
  buildYard(world);
  NavigationSystem& navigation = NavigationSystem::of(world);
  for (auto _ : state) {
    navigation.rebake();
    benchmark::DoNotOptimize(&navigation.grid());
  }
}
BENCHMARK(BM_BakeGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
