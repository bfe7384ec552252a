#pragma once

// Timed routines: C++20 coroutines driven once per frame by a RoutineScheduler.
//
//   engine::Routine blink(Lamp* lamp, int times) {
//     for (int i = 0; i < times; ++i) {
//       lamp->toggle();
//       co_await engine::WaitForSeconds{0.25};
//     }
//   }
//   scheduler.start(blink(this, 3), this);
//
// A routine can co_await only the awaitables below, another Routine (`co_await child(...)`, run
// inline until it first suspends) or the RoutineHandle of a routine already started.
//
// Lifetime rule: a coroutine's parameters are copied into its frame, but a lambda's captures live
// in the closure object, which is usually a temporary destroyed right after the call that created
// the routine. A capturing coroutine lambda therefore reads freed memory at its first resume:
//
//   scheduler.start([this]() -> Routine { co_await NextFrame{}; use(this); }(), this);  // DANGLES
//
// Write routines as named functions, or as captureless lambdas that take what they need as
// parameters: `[](Lamp* lamp) -> Routine { ... }(this)`.
//
// g++ 12 destroys twice the members of an aggregate or lambda closure that is a temporary of a
// co_await expression: `co_await walk(Path{names})` or `co_await WaitUntil{[name] {...}}` with a
// std::string `name` frees its memory twice. Members and captures without destructors (pointers,
// numbers, handles) are unaffected. Build anything else as a named local before the co_await.
// WaitUntil refuses such temporary predicates at compile time.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;
class Routine;

// What the scheduler knows of "now", handed to every tick. `time` is game time (scaled, pausable),
// `realTime` is unscaled wall time, `frame` counts frames.
struct RoutineClock {
  double time = 0.0;
  double realTime = 0.0;
  std::uint64_t frame = 0;
};

// Weak reference to a started routine. Stays safe to use after the routine ended: it then simply
// no longer refers to a running routine. Default-constructed handles refer to nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool valid() const { return generation_ != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

namespace detail {
class RoutinePromise;
}  // namespace detail

// Resumes in the first frame whose game time is at least `seconds` after the frame it started in,
// and never in that same frame (so WaitForSeconds{0} means "next frame").
struct WaitForSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

// As WaitForSeconds, measured on the unscaled clock: unaffected by pausing or slowing game time.
struct WaitForRealSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

// Resumes in the next tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

// Checks the predicate once per tick, starting with the next tick (never at the co_await itself),
// and resumes in the first tick it returns true. The predicate is stored once, when the WaitUntil
// is built; waiting costs no allocation per frame. An exception from it ends the routine.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> test) : predicate(std::move(test)) {}

  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>> &&
           std::is_invocable_r_v<bool, F&>) explicit WaitUntil(F&& test)
      : predicate(std::forward<F>(test)) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "WaitUntil: g++ 12 destroys the captures of a temporary lambda in a co_await twice; capture "
        "only pointers and plain values, or name the lambda before the co_await");
  }

  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

namespace detail {

// Waits for a routine that is already running (co_await on a RoutineHandle).
struct HandleAwaiter {
  RoutineHandle target;
  bool await_ready() const noexcept { return !target.valid(); }
  bool await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

// Runs a child routine inline in the parent's step. await_suspend returns bool rather than a
// coroutine handle: g++ only turns symmetric transfer into a tail call at -O2 without ASan, so a
// loop over children that finish synchronously would otherwise grow the stack by one frame per
// child and overflow in Debug and sanitizer builds.
class ChildAwaiter {
 public:
  explicit ChildAwaiter(std::coroutine_handle<RoutinePromise> child) noexcept : child_(child) {}
  ChildAwaiter(ChildAwaiter&& other) noexcept;
  ChildAwaiter& operator=(ChildAwaiter&&) = delete;
  ~ChildAwaiter();

  bool await_ready() const noexcept;
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const;

 private:
  std::coroutine_handle<RoutinePromise> child_;
};

template <class T>
inline constexpr bool kIsRoutineAwaitable =
    std::is_same_v<T, WaitForSeconds> || std::is_same_v<T, WaitForRealSeconds> ||
    std::is_same_v<T, NextFrame> || std::is_same_v<T, WaitUntil> || std::is_same_v<T, Routine> ||
    std::is_same_v<T, RoutineHandle>;

// A routine's suspension point after a child finished: hands control back to the scheduler, which
// resumes the parent from its own loop (no nested resume, so no stack growth either).
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const noexcept;
  void await_resume() const noexcept {}
};

// What an awaiter asks the scheduler to wait for.
struct WaitRequest {
  enum class Kind : std::uint8_t { NextFrame, GameTime, RealTime, Predicate, Routine };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
  const std::function<bool()>* predicate = nullptr;
  RoutineHandle target;

  static WaitRequest forSeconds(Kind clock, double seconds) {
    WaitRequest request;
    request.kind = clock;
    request.seconds = seconds;
    return request;
  }
  static WaitRequest forPredicate(const std::function<bool()>& predicate) {
    WaitRequest request;
    request.kind = Kind::Predicate;
    request.predicate = &predicate;
    return request;
  }
  static WaitRequest forRoutine(RoutineHandle target) {
    WaitRequest request;
    request.kind = Kind::Routine;
    request.target = target;
    return request;
  }
};

class RoutinePromise {
 public:
  // Frames come from the routine frame pool (see there).
  static void* operator new(std::size_t size) { return RoutineFramePool::take(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::give(frame, size); }

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception_ = std::current_exception(); }

  // Only the scheduler's own awaitables may be awaited: anything else would suspend the routine
  // without the scheduler knowing when to resume it.
  template <class A>
  A&& await_transform(A&& awaitable) const noexcept {
    static_assert(kIsRoutineAwaitable<std::remove_cvref_t<A>>,
                  "a Routine can co_await only WaitForSeconds, WaitForRealSeconds, NextFrame, WaitUntil, "
                  "another Routine (as an rvalue) or a RoutineHandle");
    return static_cast<A&&>(awaitable);
  }

  // Registers `leaf` (this routine or one of its children) as waiting for `request`. Returns false
  // when there is nothing to wait for and the caller should go on without suspending.
  bool park(std::coroutine_handle<> leaf, const WaitRequest& request) const;

  RoutineScheduler* scheduler() const { return scheduler_; }
  std::coroutine_handle<> continuation() const { return continuation_; }
  const std::exception_ptr& exception() const { return exception_; }

 private:
  friend class engine::RoutineScheduler;
  friend class ChildAwaiter;

  RoutineScheduler* scheduler_ = nullptr;
  std::coroutine_handle<> continuation_;  // the parent awaiting this child while it is parked
  std::exception_ptr exception_;
};

}  // namespace detail

// The coroutine type of a timed routine. Lazy: nothing runs until it is started on a scheduler or
// awaited by another routine. Move-only; owns its frame until handed over (a Routine destroyed
// without being started destroys its frame and never runs).
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False once started, awaited or moved from.
  bool valid() const { return static_cast<bool>(handle_); }

  // `co_await child(...)`: runs the child inline; the parent continues when it ends. An exception
  // escaping the child is rethrown in the parent.
  detail::ChildAwaiter operator co_await() && noexcept;

 private:
  friend class detail::RoutinePromise;
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
  std::coroutine_handle<promise_type> release() noexcept;

  std::coroutine_handle<promise_type> handle_;
};

// `co_await handle`: waits until that routine ends or is stopped (checked once per tick). Goes on
// at once when it is not running. The handle must come from the same scheduler.
inline detail::HandleAwaiter operator co_await(RoutineHandle target) noexcept { return {target}; }

}  // namespace engine
