#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenSystem;
using engine::World;

constexpr double kFrame = 1.0 / 60;

Ease easeFor(std::int64_t i) {
  const auto eases = engine::enumMembers<Ease>();
  return eases[static_cast<std::size_t>(i) % eases.size()];
}

// Per frame: a whole world step with `count` endless value tweens, each writing a number through
// its callback, spread over every ease.
void BM_FrameWithValueTweens(benchmark::State& state) {
  const auto count = state.range(0);
  World world;
  TweenSystem& tweens = TweenSystem::of(world);
  std::vector<float> values(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    float* slot = &values[static_cast<std::size_t>(i)];
    tweens.value(0, 1, 0.5 + 0.001 * static_cast<double>(i % 1000), [slot](float v) { *slot = v; })
        .ease(easeFor(i))
        .loops(-1, LoopType::Yoyo);
  }
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["running"] = static_cast<double>(tweens.runningCount());
}
BENCHMARK(BM_FrameWithValueTweens)->Arg(10'000);

// Per frame: `count` objects, each moved by an endless world-position tween.
void BM_FrameWithMoveTweens(benchmark::State& state) {
  const auto count = state.range(0);
  World world;
  TweenSystem& tweens = TweenSystem::of(world);
  for (std::int64_t i = 0; i < count; ++i) {
    engine::Transform& t = world.createObject("Mover").transform();
    t.setPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    tweens.move(t, t.position() + engine::Vec3(0, 2, 0), 1.0).ease(easeFor(i)).loops(-1, LoopType::Yoyo);
  }
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["running"] = static_cast<double>(tweens.runningCount());
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(10'000);

// Per frame: `count` short tweens that each start their successor on completion, so about a
// sixtieth of them end and start again every frame.
void BM_FrameWithChurningTweens(benchmark::State& state) {
  const auto count = state.range(0);
  World world;
  TweenSystem& tweens = TweenSystem::of(world);
  std::vector<float> values(static_cast<std::size_t>(count));
  std::uint64_t completions = 0;
  std::function<void(std::size_t)> launch = [&](std::size_t i) {
    float* slot = &values[i];
    tweens.value(0, 1, 0.5 + 0.001 * static_cast<double>(i % 1000), [slot](float v) { *slot = v; })
        .ease(easeFor(static_cast<std::int64_t>(i)))
        .onComplete([&, i] {
          ++completions;
          launch(i);
        });
  };
  for (std::int64_t i = 0; i < count; ++i) launch(static_cast<std::size_t>(i));
  world.step(kFrame);
  completions = 0;
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["restarts/frame"] =
      static_cast<double>(completions) / static_cast<double>(state.iterations());
  state.counters["running"] = static_cast<double>(tweens.runningCount());
}
BENCHMARK(BM_FrameWithChurningTweens)->Arg(10'000);

// The frame loop alone, to read the tweens' share off the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  TweenSystem::of(world);
  for (auto _ : state) world.step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
