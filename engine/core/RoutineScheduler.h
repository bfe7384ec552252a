#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs timed routines, one step per due routine per tick, in the order they were started. The World
// owns one; every routine belongs to an owner (the component that started it) so that switching the
// component off or destroying it can stop all of its routines at once.
//
// Timing rules:
// - start() runs the routine's first step at once, up to its first suspension.
// - A wait that begins during a tick (or between two ticks) is first checked on the following tick,
//   so nothing ever resumes in the frame its wait began, and routines started during a tick are not
//   resumed by that tick.
// - WaitForSeconds{s} begun at game time t resumes in the first tick with time >= t + s, give or
//   take kTimeEpsilon, so that 30 steps of 1/60 s count as the full half second.
//
// Stopping is always safe: a routine may stop itself, another routine or its whole owner from
// inside its step. A routine that is not running is destroyed at once; a running one finishes the
// current step (up to its next suspension) and is destroyed right after, without resuming again.
// Destroying a routine runs the destructors of its locals and of its children's.
//
// An exception escaping a routine is logged with Log::error and ends that routine only.
//
// Single-threaded. Not movable: routines keep a pointer to their scheduler.
class RoutineScheduler {
 public:
  static constexpr double kTimeEpsilon = 1e-6;  // seconds, far below one frame

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();  // destroys the routines still running, in start order

  // Takes the routine over and runs its first step. The handle refers to nothing running if the
  // routine ended within that step (or `routine` was empty).
  RoutineHandle start(Routine routine, const void* owner);

  void stop(RoutineHandle handle);
  void stopAll(const void* owner);

  // True from start() until the routine ends or is stopped.
  bool isRunning(RoutineHandle handle) const;
  std::size_t count() const { return liveCount_; }

  // The routine whose step is being run right now (nothing outside steps).
  RoutineHandle current() const;

  // The clock of the latest tick (all zero before the first one).
  const RoutineClock& clock() const { return clock_; }

  // Resumes every due routine once. The clock must not go backwards.
  void tick(const RoutineClock& clock);

 private:
  friend class detail::RoutinePromise;
  friend struct detail::FinalAwaiter;

  enum class State : std::uint8_t { Free, Waiting, Running };

  struct Wait {
    detail::WaitRequest::Kind kind = detail::WaitRequest::Kind::NextFrame;
    std::uint64_t beganInTick = 0;
    double until = 0.0;
    const std::function<bool()>* predicate = nullptr;
    RoutineHandle target;
  };

  struct Slot {
    std::coroutine_handle<detail::RoutinePromise> root;
    std::coroutine_handle<> leaf;        // the innermost frame of the chain, the one to resume
    std::coroutine_handle<> resumeNext;  // parent to resume after a parked child finished
    const void* owner = nullptr;
    Wait wait;
    std::uint32_t generation = 1;
    State state = State::Free;
    bool stopRequested = false;
  };

  bool park(std::coroutine_handle<> leaf, const detail::WaitRequest& request);
  void continueWith(std::coroutine_handle<> parent);

  std::uint32_t allocateSlot();
  bool isDue(const Slot& slot) const;
  bool checkDue(std::uint32_t index);
  void runStep(std::uint32_t index);
  void end(std::uint32_t index);
  void reportFailure(const std::exception_ptr& failure) const;
  bool clockIsValid(const RoutineClock& next) const;
  void sweepIfIdle();
  void sweep();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<RoutineHandle> order_;    // start order; entries of ended routines are swept after ticks
  std::vector<std::uint32_t> running_;  // slots whose steps are on the stack (start() may nest)
  RoutineClock clock_;
  std::uint64_t tickCount_ = 0;
  std::size_t liveCount_ = 0;
  std::size_t endedSinceSweep_ = 0;
  int busy_ = 0;  // > 0 while something walks order_ (tick, stopAll, destruction): no sweeping then
  bool shuttingDown_ = false;
};

}  // namespace engine
