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

struct Walkers {
  World world;
  std::mt19937 random{7};
  std::vector<NavAgent*> agents;

  explicit Walkers(std::int64_t count) {
    buildYard(world);
    for (std::int64_t i = 0; i < count; ++i) {
      GameObject& walker = world.createObject("Walker");
      walker.transform().setPosition(randomPoint(random));
      agents.push_back(walker.addComponent<NavAgent>());
      agents.back()->avoidancePriority = static_cast<int>(i % 100);
      agents.back()->setDestination(randomPoint(random));
    }
  }
  bool anyArrived() const {
    for (const NavAgent* agent : agents)
      if (!agent->hasPath()) return true;
    return false;
  }
  // Sends every agent that has arrived on to a new random point; returns how many.
  std::int64_t sendOn() {
    std::int64_t sent = 0;
    for (NavAgent* agent : agents)
      if (!agent->hasPath()) {
        agent->setDestination(randomPoint(random));
        ++sent;
      }
    return sent;
  }
};

// One frame of the world with N agents walking between random points; an agent that arrives is
// sent on at once, inside the timing: planning is part of a frame's cost.
void BM_NavigationFrame(benchmark::State& state) {
  engine::Log::setEnabled(false);
  Walkers walkers(state.range(0));
  std::int64_t plans = 0;
  for (auto _ : state) {
    walkers.world.step(kFrame);
    plans += walkers.sendOn();
  }
  state.counters["plans_per_frame"] =
      benchmark::Counter(static_cast<double>(plans), benchmark::Counter::kAvgIterations);
  engine::Log::setEnabled(true);
}
BENCHMARK(BM_NavigationFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same, with the new plans left out of the timing: walking, turning and avoidance alone.
void BM_NavigationFrameWithoutPlanning(benchmark::State& state) {
  engine::Log::setEnabled(false);
  Walkers walkers(state.range(0));
  for (auto _ : state) {
    walkers.world.step(kFrame);
    if (walkers.anyArrived()) {
      state.PauseTiming();
      walkers.sendOn();
      state.ResumeTiming();
    }
  }
  engine::Log::setEnabled(true);
}
BENCHMARK(BM_NavigationFrameWithoutPlanning)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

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
