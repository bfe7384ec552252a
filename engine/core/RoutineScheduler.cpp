/*
 * Resumes suspended coroutines from a table of reusable slots. start() puts a routine into a slot,
 * notes its handle in order_ and runs the first step through runStep; a co_await inside that step
 * reaches park, which records in the slot what to wait for. An accepted tick walks order_, asks
 * checkDue about the running entries and passes the due ones back to runStep. Routines leave
 * through end(), which changes the slot's generation so that old handles stop matching. slots_ can
 * grow whenever game code runs, so Slot references must be fetched again after it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

using Kind = detail::WaitRequest::Kind;

namespace {

// A wait that cannot be met (negative or not a number) becomes a one-frame wait, with an error.
double checkedSeconds(const char* awaitable, double seconds) {
  // The comparison is false for NaN as well as for negative numbers, so both take the error path.
  if (seconds >= 0.0) return seconds;
  char line[160];
  std::snprintf(line, sizeof line, "%s: seconds must be >= 0, got %g; waiting one frame instead", awaitable,
                seconds);
  Log::error(line);
  return 0.0;
}

}  // namespace

// Raising shuttingDown_ first makes start() refuse routines launched by the destructors run here,
// so order_ cannot grow under the loop. isRunning is asked anew for each entry because destroying
// one routine may stop a later one.
RoutineScheduler::~RoutineScheduler() {
  shuttingDown_ = true;
  ++busy_;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (isRunning(order_[i])) end(order_[i].slot_);
  }
}

RoutineHandle RoutineScheduler::start(Routine routine, const void* owner) {
  const std::coroutine_handle<detail::RoutinePromise> root = routine.release();
  if (!root) {
    Log::error("RoutineScheduler::start: the routine is empty (moved from or already started)");
    return {};
  }
  if (shuttingDown_) {
    Log::error("RoutineScheduler::start: the scheduler is being destroyed; the routine is dropped");
    // release() has already taken the frame out of the Routine, so it must be destroyed by hand
    // here.
    root.destroy();
    return {};
  }
  sweepIfIdle();
  root.promise().scheduler_ = this;
  const std::uint32_t index = allocateSlot();
  Slot& slot = slots_[index];
  slot.root = root;
  slot.leaf = root;
  slot.owner = owner;
  slot.state = State::Waiting;
  slot.wait = Wait{};
  slot.wait.beganInTick = tickCount_;
  ++liveCount_;
  // Taken before the first step: if the routine ends within runStep, end() gives the slot a new
  // generation and this handle correctly matches nothing. The slot reference must not be used
  // after runStep either.
  const RoutineHandle handle{index, slot.generation};
  order_.push_back(handle);
  runStep(index);
  return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!isRunning(handle)) return;
  Slot& slot = slots_[handle.slot_];
  if (slot.state == State::Running) {
    // Its frame is on the stack: runStep destroys it once the current step suspends.
    slot.stopRequested = true;
    // Counted out now because isRunning is false from here on; end() sees stopRequested and does
    // not subtract a second time.
    --liveCount_;
    return;
  }
  end(handle.slot_);
}

// Owners are compared by address only, so passing null stops the routines that were started with a
// null owner.
void RoutineScheduler::stopAll(const void* owner) {
  // Routines started while this runs (by destructors of stopped routines) are appended past `n`
  // and left alone.
  ++busy_;
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copied by value, since a destructor run by stop() may start a routine and reallocate order_.
    const RoutineHandle handle = order_[i];
    if (isRunning(handle) && slots_[handle.slot_].owner == owner) stop(handle);
  }
  --busy_;
}

// The generation comparison rejects a handle whose slot has since been reused. A routine asked to
// stop counts as not running even while its last step is still on the stack.
bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  if (!handle.valid() || handle.slot_ >= slots_.size()) return false;
  const Slot& slot = slots_[handle.slot_];
  return slot.generation == handle.generation_ && slot.state != State::Free && !slot.stopRequested;
}

// While tick evaluates a WaitUntil predicate running_ is empty, so this returns an empty handle
// there.
RoutineHandle RoutineScheduler::current() const {
  if (running_.empty()) return {};
  const std::uint32_t index = running_.back();
  return {index, slots_[index].generation};
}

void RoutineScheduler::tick(const RoutineClock& clock) {
  if (busy_ > 0 || !running_.empty()) {
    Log::error(
        "RoutineScheduler::tick: called from inside a routine step or while stopping routines; ignored");
    return;
  }
  if (!clockIsValid(clock)) return;
  clock_ = clock;
  // Advanced before the walk, so waits recorded since the previous tick, with its number in
  // beganInTick, become eligible now.
  ++tickCount_;
  ++busy_;
  // Routines started during this tick land past `n` and wait for the next one.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RoutineHandle handle = order_[i];
    if (isRunning(handle) && checkDue(handle.slot_)) runStep(handle.slot_);
  }
  --busy_;
  // Sweeps once at least a quarter of the entries are stale, for example 25 of 100, which spreads
  // the cost of the linear pass over many endings.
  if (endedSinceSweep_ > 0 && endedSinceSweep_ * 4 >= order_.size()) sweep();
}

bool RoutineScheduler::park(std::coroutine_handle<> leaf, const detail::WaitRequest& request) {
  const std::uint32_t index = running_.back();
  Wait wait;
  wait.kind = request.kind;
  wait.beganInTick = tickCount_;
  switch (request.kind) {
    case Kind::NextFrame:
      break;
    case Kind::GameTime:
      // Measured from the latest tick's clock, not from the moment of the call: at time 10.0 a
      // wait of 0.5 gives until = 10.5.
      wait.until = clock_.time + checkedSeconds("WaitForSeconds", request.seconds);
      break;
    case Kind::RealTime:
      wait.until = clock_.realTime + checkedSeconds("WaitForRealSeconds", request.seconds);
      break;
    case Kind::Predicate:
      if (!*request.predicate) {
        Log::error("WaitUntil: the predicate is empty; waiting one frame instead");
        wait.kind = Kind::NextFrame;
      }
      // Only a pointer is kept; the function itself lives in the suspended coroutine's frame, so
      // the frame must outlive this wait.
      wait.predicate = request.predicate;
      break;
    case Kind::Routine:
      // Returning false without touching the slot lets the caller go on, as the target has already
      // ended.
      if (!isRunning(request.target)) return false;
      if (request.target == current()) {
        Log::error("co_await on a RoutineHandle: a routine cannot wait for its own end; going on");
        return false;
      }
      wait.target = request.target;
      break;
  }
  Slot& slot = slots_[index];
  slot.wait = wait;
  slot.leaf = leaf;
  return true;
}

// Only notes the parent; the loop in runStep resumes it once the child's resume() has returned.
void RoutineScheduler::continueWith(std::coroutine_handle<> parent) {
  slots_[running_.back()].resumeNext = parent;
}

// A reused slot keeps the generation that end() gave it. Growing slots_ invalidates references to
// its elements.
std::uint32_t RoutineScheduler::allocateSlot() {
  if (!freeSlots_.empty()) {
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

bool RoutineScheduler::isDue(const Slot& slot) const {
  const Wait& wait = slot.wait;
  // Keeps a wait from ending in the tick it began, even with a deadline already reached, as with
  // zero seconds.
  if (wait.beganInTick >= tickCount_) return false;
  switch (wait.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::GameTime:
      return clock_.time + kTimeEpsilon >= wait.until;
    case Kind::RealTime:
      return clock_.realTime + kTimeEpsilon >= wait.until;
    case Kind::Predicate:
      return (*wait.predicate)();
    case Kind::Routine:
      return !isRunning(wait.target);
  }
  return true;
}

bool RoutineScheduler::checkDue(std::uint32_t index) {
  if (slots_[index].wait.kind != Kind::Predicate) return isDue(slots_[index]);
  // The predicate is game code: it may stop this very routine (whose frame holds the predicate) or
  // start others. Mark the routine running so a stop is deferred until the predicate returned.
  slots_[index].state = State::Running;
  bool due = false;
  std::exception_ptr failure;
  try {
    due = isDue(slots_[index]);
  } catch (...) {
    failure = std::current_exception();
  }
  // Fetched only now, because the predicate may have started routines and reallocated slots_.
  Slot& slot = slots_[index];
  if (failure) {
    reportFailure(failure);
    end(index);
    return false;
  }
  if (slot.stopRequested) {
    end(index);
    return false;
  }
  slot.state = State::Waiting;
  return due;
}

// Steps can nest when a routine calls start(), so running_ is a stack and its back is the
// innermost step. leaf is emptied for the duration, and park sets it again if the chain suspends
// on a wait.
void RoutineScheduler::runStep(std::uint32_t index) {
  running_.push_back(index);
  slots_[index].state = State::Running;
  std::coroutine_handle<> next = std::exchange(slots_[index].leaf, {});
  // Each pass runs until the chain suspends; a parked child that finished leaves its parent in
  // resumeNext, which is resumed from here rather than from inside the child.
  while (next) {
    // Cleared before each resume so that a parent left from the previous pass is not resumed
    // twice.
    slots_[index].resumeNext = {};
    next.resume();
    const Slot& slot = slots_[index];  // slots_ may have grown during the step
    next = slot.stopRequested ? std::coroutine_handle<>{} : slot.resumeNext;
  }
  running_.pop_back();
  Slot& slot = slots_[index];
  // Tested before stopRequested so that an exception from a routine stopped during its final step
  // is still logged.
  if (slot.root.done()) {
    reportFailure(slot.root.promise().exception());
    end(index);
  } else if (slot.stopRequested) {
    end(index);
  } else {
    slot.state = State::Waiting;
  }
}

void RoutineScheduler::end(std::uint32_t index) {
  Slot& slot = slots_[index];
  const std::coroutine_handle<detail::RoutinePromise> root = slot.root;
  if (!slot.stopRequested) --liveCount_;
  // Generation 0 marks an empty handle, so a counter that wraps around skips to 1.
  const std::uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot = Slot{};
  slot.generation = generation;
  ++endedSinceSweep_;
  // Runs the destructors of the routine's locals and children, which may start or stop routines:
  // the slot is already free of it, so they cannot reach it.
  root.destroy();
  // Offered for reuse only after the destructors have run, so a routine they start gets a
  // different slot. The reference above may be stale by now; only index is used.
  freeSlots_.push_back(index);
}

void RoutineScheduler::reportFailure(const std::exception_ptr& failure) const {
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine ended by an exception of unknown type");
  }
}

bool RoutineScheduler::clockIsValid(const RoutineClock& next) const {
  const char* field = nullptr;
  double before = 0.0;
  double after = 0.0;
  // Written as a negated >= so that NaN fails too. Equal times pass, which lets game time stand
  // still while paused.
  if (!(next.time >= clock_.time)) {
    field = "time";
    before = clock_.time;
    after = next.time;
  } else if (!(next.realTime >= clock_.realTime)) {
    field = "realTime";
    before = clock_.realTime;
    after = next.realTime;
  } else if (next.frame < clock_.frame) {
    field = "frame";
    before = static_cast<double>(clock_.frame);
    after = static_cast<double>(next.frame);
  }
  if (field == nullptr) return true;
  char line[160];
  std::snprintf(line, sizeof line,
                "RoutineScheduler::tick: clock %s went from %g to %g (backwards or NaN); tick ignored", field,
                before, after);
  Log::error(line);
  return false;
}

// Bounds order_ when many routines start and end with no tick in between. With 64 ended entries it
// sweeps if order_ holds at most 128. It does nothing during a walk or a step, where removing
// entries would shift the indices in use.
void RoutineScheduler::sweepIfIdle() {
  if (busy_ == 0 && running_.empty() && endedSinceSweep_ >= 64 && endedSinceSweep_ * 2 >= order_.size())
    sweep();
}

void RoutineScheduler::sweep() {
  // erase_if preserves the order of the remaining entries, which keeps routines resuming in start
  // order.
  std::erase_if(order_, [this](RoutineHandle handle) {
    const Slot& slot = slots_[handle.slot_];
    return slot.generation != handle.generation_ || slot.state == State::Free;
  });
  endedSinceSweep_ = 0;
}

}  // namespace engine
