/*
 * Moves coroutine frames between their owners and the scheduler. A Routine owns its frame until
 * release() gives it up; the wait types park the suspended frame with a request saying what it
 * waits for. Awaiting a child Routine runs it at once inside the parent's call, and the parent is
 * parked only if the child is. Parking goes through the promise's scheduler pointer, so that must
 * be set before the first wait.
 */
#include "engine/core/Routine.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

using detail::WaitRequest;

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source keeps two Routines from destroying the same frame.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<Routine::promise_type> Routine::release() noexcept {
  return std::exchange(handle_, {});
}

// The awaiter now owns the child frame, for as long as the co_await expression lasts.
detail::ChildAwaiter Routine::operator co_await() && noexcept { return detail::ChildAwaiter{release()}; }

void WaitForSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const {
  self.promise().park(self, WaitRequest::forSeconds(WaitRequest::Kind::GameTime, seconds));
}

void WaitForRealSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const {
  self.promise().park(self, WaitRequest::forSeconds(WaitRequest::Kind::RealTime, seconds));
}

void NextFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const {
  self.promise().park(self, WaitRequest{});
}

void WaitUntil::await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const {
  self.promise().park(self, WaitRequest::forPredicate(predicate));
}

namespace detail {

Routine RoutinePromise::get_return_object() noexcept {
  return Routine{std::coroutine_handle<RoutinePromise>::from_promise(*this)};
}

bool RoutinePromise::park(std::coroutine_handle<> leaf, const WaitRequest& request) const {
  return scheduler_->park(leaf, request);
}

// A false result from park resumes the routine at once instead of leaving it suspended.
bool HandleAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  return self.promise().park(self, WaitRequest::forRoutine(target));
}

void FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) const noexcept {
  // A child that finished synchronously has no continuation: ChildAwaiter::await_suspend sees it
  // done and lets the parent go on. One that was parked hands its parent to the scheduler.
  const RoutinePromise& promise = self.promise();
  if (promise.continuation()) promise.scheduler()->continueWith(promise.continuation());
}

ChildAwaiter::ChildAwaiter(ChildAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}

ChildAwaiter::~ChildAwaiter() {
  // Destroying a suspended parent destroys this awaiter, and so its child's frame as well.
  if (child_) child_.destroy();
}

bool ChildAwaiter::await_ready() const noexcept {
  if (!child_) Log::error("co_await on an empty Routine (moved from or already started); ignored");
  return !child_;
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  RoutinePromise& child = child_.promise();
  // Set before the resume, because the child's first wait already needs it.
  child.scheduler_ = parent.promise().scheduler_;
  // Must be empty during the resume: otherwise a child that never waits would queue its parent,
  // which also goes on by itself, and so would run twice.
  child.continuation_ = {};
  child_.resume();
  if (child_.done()) return false;  // finished synchronously: the parent goes on, stack unchanged
  child.continuation_ = parent;     // parked: its final suspension hands the parent back
  return true;
}

void ChildAwaiter::await_resume() const {
  // A child's exception surfaces in the parent, at its co_await.
  if (child_ && child_.promise().exception()) std::rethrow_exception(child_.promise().exception());
}

}  // namespace detail
}  // namespace engine
