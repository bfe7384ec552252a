/*
 * Measures what a coroutine scheduler costs per tick, per awaited child and per start and stop.
 * Small endless or waiting routines are started on a local scheduler, and the timed loop then
 * moves a hand-made clock on by one frame and ticks. The routines report back through raw pointers
 * to counters or a flag in the benchmark's own frame, so those locals are declared before the
 * scheduler and outlive it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineClock;
using engine::RoutineScheduler;
using engine::WaitForSeconds;
using engine::WaitUntil;

constexpr double kStep = 1.0 / 60.0;

// Moves the clock before the tick, so waits are checked against the new frame's time. Game time
// and real time advance equally here.
void advance(RoutineScheduler& scheduler, RoutineClock& clock) {
  clock.frame += 1;
  clock.time += kStep;
  clock.realTime += kStep;
  scheduler.tick(clock);
}

// Never finishes, so the number of live routines stays constant for the whole run.
Routine everyFrame(std::uint64_t* resumes) {
  for (;;) {
    co_await NextFrame{};
    ++*resumes;
  }
}

Routine everyInterval(double seconds, std::uint64_t* resumes) {
  for (;;) {
    co_await WaitForSeconds{seconds};
    ++*resumes;
  }
}

// The lambda copies the pointer, not the value, so each check reads the caller's current flag.
Routine untilFlag(const bool* flag) {
  co_await WaitUntil{[flag] { return *flag; }};
}

Routine finishAtOnce(std::uint64_t* count) {
  ++*count;
  co_return;
}

// The children contain no wait, so all 100 run within the tick that resumed the parent.
Routine manyChildren(std::uint64_t* count) {
  for (;;) {
    co_await NextFrame{};
    for (int i = 0; i < 100; ++i) co_await finishAtOnce(count);
  }
}

// Each routine resumed once per tick.
void BM_TickResumingEveryRoutine(benchmark::State& state) {
  const auto routines = state.range(0);
  std::uint64_t resumes = 0;
  RoutineScheduler scheduler;
  RoutineClock clock;
  for (std::int64_t i = 0; i < routines; ++i) scheduler.start(everyFrame(&resumes), nullptr);
  for (auto _ : state) advance(scheduler, clock);
  benchmark::DoNotOptimize(resumes);
  state.SetItemsProcessed(state.iterations() * routines);
  state.counters["resumes/tick"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickResumingEveryRoutine)->Arg(10'000);

// Routines waiting on game time, spread over one to ten seconds: most ticks only check them.
void BM_TickWaitingForSeconds(benchmark::State& state) {
  const auto routines = state.range(0);
  std::uint64_t resumes = 0;
  RoutineScheduler scheduler;
  RoutineClock clock;
  // The waits are 1 to 10 seconds by i % 10: at 60 ticks a second, i = 0 is due about every 60
  // ticks and i = 9 about every 600.
  for (std::int64_t i = 0; i < routines; ++i)
    scheduler.start(everyInterval(1.0 + static_cast<double>(i % 10), &resumes), nullptr);
  for (auto _ : state) advance(scheduler, clock);
  benchmark::DoNotOptimize(resumes);
  state.SetItemsProcessed(state.iterations() * routines);
  state.counters["resumes/tick"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickWaitingForSeconds)->Arg(10'000);

// Routines whose WaitUntil predicate stays false: one predicate call each per tick.
void BM_TickWaitingUntil(benchmark::State& state) {
  const auto routines = state.range(0);
  // Stays false, so no routine completes and every tick has the full set to check.
  const bool flag = false;
  RoutineScheduler scheduler;
  RoutineClock clock;
  for (std::int64_t i = 0; i < routines; ++i) scheduler.start(untilFlag(&flag), nullptr);
  for (auto _ : state) advance(scheduler, clock);
  state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_TickWaitingUntil)->Arg(10'000);

// One routine awaiting 100 children per tick that finish at once (frame allocation included).
void BM_AwaitChildFinishingAtOnce(benchmark::State& state) {
  std::uint64_t children = 0;
  RoutineScheduler scheduler;
  RoutineClock clock;
  scheduler.start(manyChildren(&children), nullptr);
  for (auto _ : state) advance(scheduler, clock);
  benchmark::DoNotOptimize(children);
  // Items are finished children rather than ticks, which makes the rate a cost per await.
  state.SetItemsProcessed(static_cast<std::int64_t>(children));
}
BENCHMARK(BM_AwaitChildFinishingAtOnce);

// Start a routine (first step to its first wait) and stop it again.
void BM_StartAndStop(benchmark::State& state) {
  std::uint64_t resumes = 0;
  RoutineScheduler scheduler;
  // No tick runs here, and each routine is stopped before the next starts, so they don't pile up.
  for (auto _ : state) scheduler.stop(scheduler.start(everyFrame(&resumes), nullptr));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndStop);

}  // namespace
