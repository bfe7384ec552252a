// Cost of one frame of the world: active behaviours, and proof that inactive ones add nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace {

class Walker : public engine::Behaviour {
 protected:
  // The constant 0.01 step along x gives each active walker one local position read and write per
  // frame.
  void update() override {
    transform().setLocalPosition(transform().localPosition() + engine::Vec3(0.01f, 0, 0));
  }
};

void BM_WorldFrame(benchmark::State& state) {
  engine::World world;
  const auto active = static_cast<int>(state.range(0));
  const auto inactive = static_cast<int>(state.range(1));
  for (int i = 0; i < active; ++i) world.createObject("Walker").addComponent<Walker>();
  for (int i = 0; i < inactive; ++i) {
    engine::GameObject& object = world.createObject("Parked");
    object.addComponent<Walker>();
    object.setActive(false);
  }
  // One step before timing keeps work that only the first frame does out of the measured loop.
  world.step(1.0 / 60);
  for (auto _ : state) world.step(1.0 / 60);
  state.counters["active"] = active;
  state.counters["inactive"] = inactive;
}
// Each pair is active, then inactive. The first two runs differ only by 10000 parked objects, so
// their times should match; the third has ten times the active ones.
BENCHMARK(BM_WorldFrame)
    ->Args({1000, 0})
    ->Args({1000, 10000})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
