/*
 * Runs small coroutines on a RoutineScheduler and checks in which frame each step happens. A test
 * starts routines, moves a FrameDriver forward by whole frames, and compares the notes, counters
 * or live-instance counts that the routines left behind through pointers. The first step runs
 * inside start(), later ones inside tick(), and many expected values rest on that split. What the
 * routines point to has to outlive them, so the tests declare those variables before the
 * scheduler, whose destructor may still destroy suspended routines.
 */
#include "engine/core/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineFramePool.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineClock;
using engine::RoutineFramePool;
using engine::RoutineHandle;
using engine::RoutineScheduler;
using engine::WaitForRealSeconds;
using engine::WaitForSeconds;
using engine::WaitUntil;
using ::testing::ElementsAre;

constexpr double kStep = 1.0 / 60.0;
// Stands for a routine that has not resumed: the result slot starts with this value and keeps it
// until the routine writes a frame number.
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Ticks a scheduler at 60 Hz the way the frame loop does: times are summed step by step (so they
// carry the usual rounding), and the time scale applies to game time only.
struct FrameDriver {
  // Held by reference, so the scheduler must be declared before its driver and outlive it.
  RoutineScheduler& scheduler;
  double timeScale = 1.0;
  RoutineClock clock{};

  // Moves the clock first and ticks after, so routines resumed by the first call see frame 1,
  // while steps run before it see frame 0.
  void advance(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.frame += 1;
      clock.time += kStep * timeScale;
      clock.realTime += kStep;
      scheduler.tick(clock);
    }
  }
};

using Events = std::vector<std::string>;

// Joins the text and the scheduler's current frame number, so a note taken in frame 30 reads "half
// second@30" and one list shows both the order and the timing.
void note(Events* events, const RoutineScheduler* scheduler, const char* what) {
  events->push_back(std::string(what) + "@" + std::to_string(scheduler->clock().frame));
}

// Counts live instances: shows which locals are still alive in suspended or destroyed frames.
struct Tracker {
  // The counter is reached through a pointer and is written again on destruction, so it must
  // outlive the routine that holds the tracker. Copying is deleted because a copy would lower the
  // count without having raised it.
  explicit Tracker(int* alive) : alive_(alive) { ++*alive_; }
  Tracker(const Tracker&) = delete;
  ~Tracker() { --*alive_; }
  int* alive_;
};

// Waits once on whatever it is given and stores the frame it resumed in. The awaitable is taken by
// value, so it lives in the coroutine frame for the whole wait.
template <class Awaitable>
Routine frameAfter(const RoutineScheduler* scheduler, std::uint64_t* frame, Awaitable awaitable) {
  co_await awaitable;
  *frame = scheduler->clock().frame;
}

// Has no end of its own and must be stopped or destroyed with the scheduler. The count goes up
// after the wait, so the first step inside start() adds nothing and the total equals the number of
// resumes.
Routine countFrames(int* frames) {
  for (;;) {
    co_await NextFrame{};
    ++*frames;
  }
}

// --- Waits --------------------------------------------------------------------------------------

TEST(RoutineWait, GameSecondsResumeInTheFirstFrameThatReachesTheTime) {
  struct Case {
    double seconds;
    std::uint64_t framesAfterStart;
  };
  // At 60 frames a second 0.5 s is 30 steps, and 0.51 s is 30.6 steps and so ends in frame 31. The
  // sum of rounded steps must not push the exact multiples one frame late. Zero and negative waits
  // still take one frame.
  const Case cases[] = {{0.0, 1}, {kStep, 1}, {0.5, 30}, {0.51, 31}, {1.0, 60}, {2.5, 150}, {-1.0, 1}};
  std::vector<std::uint64_t> resumedAt(std::size(cases), kNever);
  LogCapture log;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  frames.advance(7);  // start in the middle of a session, not at time zero
  // Each routine writes to its own element; the vector has its full size already, so the pointers
  // stay valid.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    scheduler.start(frameAfter(&scheduler, &resumedAt[i], WaitForSeconds{cases[i].seconds}), nullptr);
  frames.advance(200);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(resumedAt[i], 7 + cases[i].framesAfterStart) << "WaitForSeconds{" << cases[i].seconds << "}";
  ASSERT_EQ(log.count(LogLevel::Error), 1);  // the negative wait, named
  EXPECT_TRUE(log.contains("WaitForSeconds: seconds must be >= 0, got -1"));
}

// Mixes time waits with frame waits, so that a wait which begins in a resumed step is covered as
// well as one which begins in start().
Routine waitChain(Events* events, const RoutineScheduler* scheduler) {
  note(events, scheduler, "start");
  co_await WaitForSeconds{0.5};
  note(events, scheduler, "half second");
  co_await NextFrame{};
  note(events, scheduler, "next frame");
  co_await WaitForSeconds{0.0};
  note(events, scheduler, "zero seconds");
  co_await NextFrame{};
  note(events, scheduler, "next frame");
}

TEST(RoutineWait, WaitsChainFrameByFrameAndNeverResumeInTheFrameTheyBegan) {
  Events events;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(waitChain(&events, &scheduler), nullptr);
  // Seven frames more than the chain needs, so an extra or late resume would show up in the list.
  frames.advance(40);
  EXPECT_THAT(events,
              ElementsAre("start@0", "half second@30", "next frame@31", "zero seconds@32", "next frame@33"));
  EXPECT_EQ(scheduler.count(), 0u);
}

TEST(RoutineWait, RealSecondsIgnoreTheTimeScaleThatGameSecondsFollow) {
  struct Case {
    double timeScale;
    std::uint64_t gameWaitEnds;
  };
  // At scale 0.5 a frame adds 1/120 s of game time, so half a second takes 60 frames; at 2.0 it
  // takes 15. At 0.0 game time stands still and the wait does not end, while the real-time wait
  // takes 30 frames in all four cases.
  for (const Case& c : {Case{1.0, 30}, Case{0.5, 60}, Case{2.0, 15}, Case{0.0, kNever}}) {
    std::uint64_t gameResumed = kNever;
    std::uint64_t realResumed = kNever;
    RoutineScheduler scheduler;
    FrameDriver frames{scheduler, c.timeScale};
    scheduler.start(frameAfter(&scheduler, &gameResumed, WaitForSeconds{0.5}), nullptr);
    scheduler.start(frameAfter(&scheduler, &realResumed, WaitForRealSeconds{0.5}), nullptr);
    // Enough for the slowest wait that can end, which needs 60 frames.
    frames.advance(100);
    EXPECT_EQ(gameResumed, c.gameWaitEnds) << "time scale " << c.timeScale;
    EXPECT_EQ(realResumed, 30u) << "time scale " << c.timeScale;
  }
}

// A condition that the test opens from outside, with a count of how often a predicate looked at
// it.
struct Gate {
  bool open = false;
  int checks = 0;
};

// Copyable live-instance counter, for what a predicate captures.
struct Counted {
  // The copy constructor raises the count too, so copies and originals balance and a missed or
  // doubled destruction leaves a value other than zero.
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  Counted(const Counted& other) : alive_(other.alive_) { ++*alive_; }
  ~Counted() { --*alive_; }
  int* alive_;
};

Routine passGate(Events* events, const RoutineScheduler* scheduler, Gate* gate, int* captured) {
  note(events, scheduler, "waits");
  // Named before the co_await: a temporary closure owning a Counted would be refused.
  const auto isOpen = [gate, held = Counted(captured)] {
    // Counts the look before giving the answer, so a check that finds the gate closed is counted
    // as well.
    ++gate->checks;
    return gate->open;
  };
  co_await WaitUntil{isOpen};
  note(events, scheduler, "passes");
}

TEST(RoutineWait, WaitUntilChecksOncePerTickStartingWithTheNextOne) {
  Events events;
  // Open from the start, so this routine is delayed only by the rule that the first check comes
  // with the next tick.
  Gate openGate{.open = true};
  Gate laterGate;
  int captured = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  frames.advance(2);
  scheduler.start(passGate(&events, &scheduler, &openGate, &captured), nullptr);
  scheduler.start(passGate(&events, &scheduler, &laterGate, &captured), nullptr);
  EXPECT_EQ(openGate.checks, 0);  // not checked at the co_await itself
  EXPECT_EQ(captured, 4);         // per waiting routine: the named lambda and the stored copy
  frames.advance(3);              // frames 3 to 5
  laterGate.open = true;
  frames.advance(3);  // passes in frame 6, the first tick that sees it open
  EXPECT_THAT(events, ElementsAre("waits@2", "waits@2", "passes@3", "passes@6"));
  EXPECT_EQ(openGate.checks, 1);
  EXPECT_EQ(laterGate.checks, 4);  // frames 3, 4, 5, 6
  EXPECT_EQ(captured, 0);          // each predicate destroyed exactly once
}

// --- Children and handles -----------------------------------------------------------------------

Routine grandchild(Events* events, const RoutineScheduler* scheduler) {
  // Begins in frame 1, in the same step in which its parent was resumed; 0.1 s is six frames, so
  // it ends in frame 7.
  note(events, scheduler, "grandchild waits");
  co_await WaitForSeconds{0.1};
  note(events, scheduler, "grandchild ends");
}

Routine child(Events* events, const RoutineScheduler* scheduler) {
  co_await NextFrame{};
  note(events, scheduler, "child resumed");
  co_await grandchild(events, scheduler);
  note(events, scheduler, "child ends");
}

Routine parent(Events* events, const RoutineScheduler* scheduler) {
  note(events, scheduler, "parent starts");
  // The child runs its first step within this co_await and then waits, which suspends the parent
  // along with it.
  co_await child(events, scheduler);
  note(events, scheduler, "parent goes on");
  co_await NextFrame{};
  note(events, scheduler, "parent ends");
}

// All three levels form one chain. When the grandchild ends in frame 7, the child and the parent
// go on in that same frame, innermost first, and only the parent's own NextFrame moves the last
// note to frame 8.
TEST(RoutineChild, ParentGoesOnInTheFrameItsChildEnds) {
  Events events;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(parent(&events, &scheduler), nullptr);
  frames.advance(10);
  EXPECT_THAT(events, ElementsAre("parent starts@0", "child resumed@1", "grandchild waits@1",
                                  "grandchild ends@7", "child ends@7", "parent goes on@7", "parent ends@8"));
}

// The lowest and highest stack address seen. The limits start the wrong way round, so the first
// address noted replaces both.
struct StackSpan {
  std::uintptr_t low = std::numeric_limits<std::uintptr_t>::max();
  std::uintptr_t high = 0;
  int children = 0;
};

// Kept out of line so that it has a stack frame of its own, whose address tells how deep the call
// was made.
[[gnu::noinline]] void noteStackDepth(StackSpan* span) {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  span->low = std::min(span->low, here);
  span->high = std::max(span->high, here);
}

// Ends without suspending, so control returns to the awaiting routine during the same step.
Routine finishAtOnce(StackSpan* span) {
  ++span->children;
  noteStackDepth(span);
  co_return;
}

// Runs the batch twice because the first step and a resumed step enter the routine by different
// ways, and neither may nest deeper with each child.
Routine awaitManyChildren(int perStep, StackSpan* span) {
  for (int i = 0; i < perStep; ++i) co_await finishAtOnce(span);  // inside start()
  co_await NextFrame{};
  for (int i = 0; i < perStep; ++i) co_await finishAtOnce(span);  // inside tick()
}

TEST(RoutineChild, ChildrenThatFinishAtOnceDoNotGrowTheStack) {
  constexpr int kChildren = 100'000;
  StackSpan span;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(awaitManyChildren(kChildren, &span), nullptr);
  // The whole first batch is over when start() returns, before any tick.
  EXPECT_EQ(span.children, kChildren);
  frames.advance();
  EXPECT_EQ(span.children, 2 * kChildren);
  EXPECT_EQ(scheduler.count(), 0u);
  // Every child ran at the same depth (start() and tick() differ by a few frames only); one stack
  // frame per child would have spread them over megabytes, or crashed.
  EXPECT_LT(span.high - span.low, 4096u);
}

// With 0 the loop is skipped and the routine ends in its first step; with 3 it ends in the third
// tick after its start.
Routine endAfter(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

Routine waitForRoutine(Events* events, const RoutineScheduler* scheduler, RoutineHandle other) {
  // Only watches the other routine through its handle; unlike co_await on a Routine, this does not
  // start it or make it a child.
  co_await other;
  note(events, scheduler, "other is over");
}

TEST(RoutineChild, AwaitingAHandleResumesOnceThatRoutineEndsOrIsStopped) {
  Events events;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  const RoutineHandle ends = scheduler.start(endAfter(3), nullptr);
  const RoutineHandle stopped = scheduler.start(endAfter(1000), nullptr);
  scheduler.start(waitForRoutine(&events, &scheduler, ends), nullptr);
  scheduler.start(waitForRoutine(&events, &scheduler, stopped), nullptr);
  // An empty handle lets the waiter go on at once, which gives the note in frame 0.
  scheduler.start(waitForRoutine(&events, &scheduler, RoutineHandle{}), nullptr);  // nothing to wait for
  frames.advance(4);
  // The stop falls between frames 4 and 5, and its waiter goes on in the next tick, hence the note
  // in frame 5.
  scheduler.stop(stopped);
  frames.advance(2);
  EXPECT_THAT(events, ElementsAre("other is over@0", "other is over@3", "other is over@5"));
  scheduler.start(waitForRoutine(&events, &scheduler, ends), nullptr);
  EXPECT_EQ(events.back(), "other is over@6");  // already over: goes on within start()
}

Routine waitForItself(Events* events, RoutineScheduler* scheduler) {
  // Asks for the handle from inside the step, where current() names this very routine.
  co_await scheduler->current();
  note(events, scheduler, "went on");
}

// The refusal logs an error and lets the routine go on in the same step; a real wait would never
// end, since the routine could not finish while waiting for itself.
TEST(RoutineChild, AwaitingItselfIsRefusedWithAnError) {
  Events events;
  LogCapture log;
  RoutineScheduler scheduler;
  scheduler.start(waitForItself(&events, &scheduler), nullptr);
  EXPECT_THAT(events, ElementsAre("went on@0"));
  EXPECT_TRUE(log.contains("a routine cannot wait for its own end"));
}

// --- Stopping -----------------------------------------------------------------------------------

TEST(RoutineStop, StopEndsOneRoutineAndItsHandleNeverReachesALaterOne) {
  int first = 0;
  int second = 0;
  int third = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  const RoutineHandle a = scheduler.start(countFrames(&first), nullptr);
  const RoutineHandle b = scheduler.start(countFrames(&second), nullptr);
  frames.advance(3);
  scheduler.stop(a);
  EXPECT_FALSE(scheduler.isRunning(a));
  EXPECT_TRUE(scheduler.isRunning(b));
  EXPECT_EQ(scheduler.count(), 1u);
  // Three frames have passed, so this routine counts just the last two. The counts 3, 5 and 2 show
  // that the stale handle reached neither of the running routines.
  const RoutineHandle c = scheduler.start(countFrames(&third), nullptr);  // may reuse a's place
  scheduler.stop(a);                                                      // stale: must not hit c
  scheduler.stop(RoutineHandle{});
  frames.advance(2);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 5);
  EXPECT_EQ(third, 2);
  EXPECT_TRUE(scheduler.isRunning(c));
  EXPECT_NE(a, c);
}

TEST(RoutineStop, StopAllEndsEveryRoutineOfOneOwnerOnly) {
  // Only the addresses of these two serve, as owner keys; their values are not read.
  const int lamp = 0;
  const int door = 0;
  int lampFrames[3] = {};
  int doorFrames[2] = {};
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  for (int& f : lampFrames) scheduler.start(countFrames(&f), &lamp);
  for (int& f : doorFrames) scheduler.start(countFrames(&f), &door);
  frames.advance(2);
  scheduler.stopAll(&lamp);
  EXPECT_EQ(scheduler.count(), 2u);
  frames.advance(3);
  EXPECT_THAT(lampFrames, ElementsAre(2, 2, 2));
  EXPECT_THAT(doorFrames, ElementsAre(5, 5));
}

// Stops itself in the middle of a step. The coroutine frame has to stay valid until the step
// reaches its next co_await, since the note and the loop still use it; only then may the tracker
// be destroyed.
Routine stopSelfAt(Events* events, RoutineScheduler* scheduler, int frame, int* alive) {
  Tracker local(alive);
  for (int i = 0;; ++i) {
    if (i == frame) {
      scheduler->stop(scheduler->current());
      note(events, scheduler, "rest of the step runs");
    }
    co_await NextFrame{};
    note(events, scheduler, "resumed");
  }
}

TEST(RoutineStop, ARoutineStoppingItselfFinishesTheStepAndIsNeverResumed) {
  for (int frame : {0, 2}) {  // in the first step (inside start) and in a later one (inside tick)
    Events events;
    int alive = 0;
    RoutineScheduler scheduler;
    FrameDriver frames{scheduler};
    const RoutineHandle handle = scheduler.start(stopSelfAt(&events, &scheduler, frame, &alive), nullptr);
    frames.advance(5);
    // For frame 2 this builds "resumed@1", "resumed@2" and "rest of the step runs@2"; for frame 0
    // only the last kind of note remains.
    Events expected;
    for (int f = 1; f <= frame; ++f) expected.push_back("resumed@" + std::to_string(f));
    expected.push_back("rest of the step runs@" + std::to_string(frame));
    EXPECT_EQ(events, expected) << "stopped in step " << frame;
    EXPECT_FALSE(scheduler.isRunning(handle));
    EXPECT_EQ(scheduler.count(), 0u);
    EXPECT_EQ(alive, 0);
  }
}

// Stops every routine of `owner`, itself included, in frame 2.
Routine switchOffOwner(Events* events, RoutineScheduler* scheduler, const void* owner, int* alive) {
  Tracker local(alive);
  co_await NextFrame{};
  co_await NextFrame{};
  // Also covers this routine, which still writes its next note because a running step is not cut
  // short.
  scheduler->stopAll(owner);
  note(events, scheduler, "switched off");
  co_await NextFrame{};
  note(events, scheduler, "switcher resumed");
}

Routine noteEveryFrame(Events* events, const RoutineScheduler* scheduler, const char* name, int* alive) {
  Tracker local(alive);
  for (;;) {
    co_await NextFrame{};
    note(events, scheduler, name);
  }
}

// Start order is call order here. In frame 2 "before" has had its turn when the owner is switched
// off, while "after" has not and must be skipped in that same tick. The bystander has another
// owner and keeps going, and its tracker is the one left alive.
TEST(RoutineStop, StopAllFromInsideAStepStopsRoutinesBeforeAfterAndItself) {
  const int owner = 0;
  const int other = 0;
  Events events;
  int alive = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(noteEveryFrame(&events, &scheduler, "before", &alive), &owner);
  scheduler.start(switchOffOwner(&events, &scheduler, &owner, &alive), &owner);
  scheduler.start(noteEveryFrame(&events, &scheduler, "after", &alive), &owner);
  scheduler.start(noteEveryFrame(&events, &scheduler, "bystander", &alive), &other);
  EXPECT_EQ(alive, 4);
  frames.advance(4);
  EXPECT_THAT(events, ElementsAre("before@1", "after@1", "bystander@1", "before@2", "switched off@2",
                                  "bystander@2", "bystander@3", "bystander@4"));
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(scheduler.count(), 1u);
}

Routine stopStarter(RoutineScheduler* scheduler, RoutineHandle starter) {
  scheduler->stop(starter);  // the starter's frame is further up this very stack
  co_await NextFrame{};
}

Routine startStopper(Events* events, RoutineScheduler* scheduler, int* alive) {
  Tracker local(alive);
  co_await NextFrame{};
  // current() is read while the starter is still the running routine. The new routine's first step
  // then runs inside start() and stops the starter, which carries on to its next co_await.
  scheduler->start(stopStarter(scheduler, scheduler->current()), nullptr);
  note(events, scheduler, "starter goes on");
  co_await NextFrame{};
  note(events, scheduler, "starter resumed");
}

TEST(RoutineStop, ARoutineStartedInsideAStepCanStopTheRoutineThatStartedIt) {
  Events events;
  int alive = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  const RoutineHandle starter = scheduler.start(startStopper(&events, &scheduler, &alive), nullptr);
  frames.advance(3);
  // The note in frame 1 shows that the step was finished; a second note would mean that a stopped
  // routine was resumed.
  EXPECT_THAT(events, ElementsAre("starter goes on@1"));
  EXPECT_FALSE(scheduler.isRunning(starter));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scheduler.count(), 0u);
}

// Stays suspended for good, so its tracker can go only when the frame is destroyed from outside.
Routine childHolding(int* alive) {
  Tracker local(alive);
  for (;;) co_await NextFrame{};
}

// Holds one tracker itself and one through its child, so each running parent adds two to the
// count.
Routine parentHolding(int* alive) {
  Tracker local(alive);
  co_await childHolding(alive);
}

TEST(RoutineStop, StoppingDestroysTheLocalsOfTheRoutineAndOfItsChildren) {
  int alive = 0;
  int unused = 0;
  {
    RoutineScheduler scheduler;
    FrameDriver frames{scheduler};
    const RoutineHandle stopped = scheduler.start(parentHolding(&alive), nullptr);
    scheduler.start(parentHolding(&alive), &unused);
    scheduler.start(parentHolding(&alive), nullptr);  // left to the scheduler's destructor
    frames.advance(2);
    // Three parents with one child each make six trackers. Each way of stopping then takes away
    // two: by handle, by owner, and at the end of the block by the scheduler's destructor.
    EXPECT_EQ(alive, 6);
    scheduler.stop(stopped);
    EXPECT_EQ(alive, 4);
    scheduler.stopAll(&unused);
    EXPECT_EQ(alive, 2);
    // Destroyed at the end of the block without having run; its tracker was not constructed, so it
    // must not lower the count either.
    Routine neverStarted = parentHolding(&alive);
    EXPECT_EQ(alive, 2);  // lazy: nothing ran
  }
  EXPECT_EQ(alive, 0);
}

// --- Starting during a tick ---------------------------------------------------------------------

Routine noteFirstStep(Events* events, const RoutineScheduler* scheduler) {
  note(events, scheduler, "first step");
  for (;;) {
    co_await NextFrame{};
    note(events, scheduler, "spawned");
  }
}

Routine spawnNoter(Events* events, RoutineScheduler* scheduler) {
  co_await NextFrame{};
  co_await NextFrame{};
  // Called from within a tick, while the scheduler is going through its routines.
  scheduler->start(noteFirstStep(events, scheduler), nullptr);
}

// The new routine joins during frame 2 and its first step is noted there. A "spawned@2" would mean
// that the running tick had also resumed it.
TEST(RoutineStart, ARoutineStartedDuringATickRunsItsFirstStepThenWaitsForTheNextTick) {
  Events events;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(spawnNoter(&events, &scheduler), nullptr);
  frames.advance(4);
  EXPECT_THAT(events, ElementsAre("first step@2", "spawned@3", "spawned@4"));
}

// --- Failures -----------------------------------------------------------------------------------

Routine burstAt(int frame) {
  for (int i = 0; i < frame; ++i) co_await NextFrame{};
  throw std::runtime_error("boiler burst");
}

Routine throwUnknown() {
  co_await NextFrame{};
  // An int has no what(), so the scheduler has to handle an exception that does not derive from
  // std::exception.
  throw 42;
}

// The failing routines sit between two counters. Both counters reach 5, so neither the routine
// ahead of the failures nor the one behind them loses a frame when its neighbours end in frames 1
// and 2.
TEST(RoutineFailure, AnExceptionIsLoggedAndEndsOnlyItsRoutine) {
  LogCapture log;
  int before = 0;
  int after = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  scheduler.start(countFrames(&before), nullptr);
  const RoutineHandle bursting = scheduler.start(burstAt(2), nullptr);
  scheduler.start(throwUnknown(), nullptr);
  scheduler.start(countFrames(&after), nullptr);
  frames.advance(5);
  EXPECT_FALSE(scheduler.isRunning(bursting));
  EXPECT_EQ(scheduler.count(), 2u);
  EXPECT_EQ(before, 5);
  EXPECT_EQ(after, 5);
  ASSERT_EQ(log.count(LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("routine ended by an exception: boiler burst"));
  EXPECT_TRUE(log.contains("routine ended by an exception of unknown type"));
}

Routine parentOfBursting(Events* events, const RoutineScheduler* scheduler, int burstFrame) {
  // The child's exception comes out of this co_await; with no handler here it ends the parent too.
  co_await burstAt(burstFrame);
  note(events, scheduler, "parent went on");  // must not happen
}

Routine parentCatching(Events* events, const RoutineScheduler* scheduler, int burstFrame) {
  try {
    co_await burstAt(burstFrame);
  } catch (const std::runtime_error& e) {
    note(events, scheduler, e.what());
  }
  // Waits once more after the catch, to show that the parent is still scheduled and can be resumed
  // as usual.
  co_await NextFrame{};
  note(events, scheduler, "parent went on");
}

TEST(RoutineFailure, AChildsExceptionEndsTheParentUnlessTheParentCatchesIt) {
  for (int burstFrame : {0, 2}) {  // thrown synchronously inside the co_await, or after parking
    LogCapture log;
    Events events;
    RoutineScheduler scheduler;
    FrameDriver frames{scheduler};
    const RoutineHandle failing = scheduler.start(parentOfBursting(&events, &scheduler, burstFrame), nullptr);
    scheduler.start(parentCatching(&events, &scheduler, burstFrame), nullptr);
    frames.advance(4);
    const std::string f = std::to_string(burstFrame);
    // Only the catching parent leaves notes: the burst in the frame in which it was thrown, and
    // the line after its wait one frame later.
    EXPECT_THAT(events, ElementsAre("boiler burst@" + f, "parent went on@" + std::to_string(burstFrame + 1)));
    EXPECT_FALSE(scheduler.isRunning(failing));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "burst in frame " << burstFrame;  // once, not per level
    EXPECT_TRUE(log.contains("boiler burst"));
  }
}

Routine waitForFaultyPredicate(Events* events, const RoutineScheduler* scheduler, int* alive) {
  Tracker local(alive);
  // The predicate throws when it is checked, in the tick after the co_await and not in start().
  co_await WaitUntil{[]() -> bool { throw std::logic_error("sensor unplugged"); }};
  note(events, scheduler, "passed");  // must not happen
}

TEST(RoutineFailure, AThrowingWaitUntilPredicateEndsItsRoutine) {
  LogCapture log;
  Events events;
  int alive = 0;
  int frameCount = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  const RoutineHandle faulty = scheduler.start(waitForFaultyPredicate(&events, &scheduler, &alive), nullptr);
  scheduler.start(countFrames(&frameCount), nullptr);
  frames.advance(3);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(scheduler.isRunning(faulty));
  // The tracker shows that the routine's frame was destroyed along with its locals, and not merely
  // left out of later ticks.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(frameCount, 3);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("routine ended by an exception: sensor unplugged"));
}

Routine awaitTwice(Events* events, const RoutineScheduler* scheduler) {
  Routine once = endAfter(0);
  // Awaiting takes the routine out of the variable, so the second co_await finds it empty, logs an
  // error and goes on without suspending.
  co_await std::move(once);
  co_await std::move(once);  // empty now
  note(events, scheduler, "went on");
}

TEST(RoutineFailure, BadInputIsRefusedWithAOneLineError) {
  LogCapture log;
  Events events;
  int frameCount = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};

  // The returned handle must be empty, so a caller can tell that nothing was started.
  EXPECT_FALSE(scheduler.start(Routine{}, nullptr).valid());
  EXPECT_TRUE(log.contains("RoutineScheduler::start: the routine is empty"));

  scheduler.start(awaitTwice(&events, &scheduler), nullptr);
  EXPECT_THAT(events, ElementsAre("went on@0"));
  EXPECT_TRUE(log.contains("co_await on an empty Routine"));

  scheduler.start(countFrames(&frameCount), nullptr);
  frames.advance(2);
  // Two frames have brought game time to 2/60, about 0.0333333 s. Here the time goes back while
  // the frame number moves forward, so the time check alone is met.
  scheduler.tick(RoutineClock{.time = 0.0, .realTime = 1.0, .frame = 3});
  EXPECT_TRUE(log.contains("RoutineScheduler::tick: clock time went from 0.0333333 to 0"));
  // The reverse case: the time moves forward and the frame number goes back.
  scheduler.tick(RoutineClock{.time = 1.0, .realTime = 1.0, .frame = 1});
  EXPECT_TRUE(log.contains("clock frame went from 2 to 1"));
  EXPECT_EQ(frameCount, 2);  // the refused ticks resumed nothing
  // One error for each of the four refusals: the empty start, the empty co_await and the two
  // ticks.
  EXPECT_EQ(log.count(LogLevel::Error), 4);
}

// --- Steady state -------------------------------------------------------------------------------

Routine waitBriefly(int* resumes) {
  for (;;) {
    co_await WaitForSeconds{0.05};
    ++*resumes;
    co_await WaitForRealSeconds{0.0};
    ++*resumes;
  }
}

// The gate stays closed in the test that uses this, so the predicate runs every tick and its
// routine keeps waiting.
Routine waitForGate(const Gate* gate, const int* extra1, const int* extra2) {
  // Captures more than std::function keeps in place: copying it per frame would allocate.
  co_await WaitUntil{[gate, extra1, extra2] { return gate->open && *extra1 == *extra2; }};
}

TEST(RoutineSteadyState, TicksOfWaitingRoutinesAllocateNothing) {
  int frameCount = 0;
  int resumes = 0;
  Gate gate;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  // A hundred of each kind, so waits for a frame, for game time, for real time and for a predicate
  // are all pending side by side.
  for (int i = 0; i < 100; ++i) {
    scheduler.start(countFrames(&frameCount), nullptr);
    scheduler.start(waitBriefly(&resumes), nullptr);
    scheduler.start(waitForGate(&gate, &frameCount, &resumes), nullptr);
  }
  frames.advance(10);  // let every container reach its working size
  const long allocationsBefore = testsupport::allocationCount();
  // Long enough for the timed waits to end and begin again many times, so setting up a new wait is
  // measured as well as sitting in one.
  frames.advance(120);
  const long allocations = testsupport::allocationCount() - allocationsBefore;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(frameCount, 100 * 130);
  EXPECT_GT(resumes, 100 * 60);
  EXPECT_EQ(scheduler.count(), 300u);
}

// Fills a frame-local table across a suspension and checks it after: a frame handed out twice, or
// one too small for its routine, would have it overwritten by the routine started next to it.
template <std::size_t Entries>
Routine keepTable(int seed, int* mismatches, int* finished) {
  // The table is used on both sides of the co_await, so it has to be stored in the coroutine
  // frame, and Entries thereby sets the size of that frame.
  std::array<int, Entries> table{};
  for (std::size_t i = 0; i < Entries; ++i) table[i] = seed + static_cast<int>(i);
  co_await NextFrame{};
  for (std::size_t i = 0; i < Entries; ++i)
    if (table[i] != seed + static_cast<int>(i)) ++*mismatches;
  ++*finished;
}

TEST(RoutineSteadyState, RoutinesStartedAgainReuseTheFramesOfFinishedOnes) {
  int mismatches = 0;
  int finished = 0;
  RoutineScheduler scheduler;
  FrameDriver frames{scheduler};
  // Small, middle and pool-sized frames side by side, and one too big for the pool.
  auto startRound = [&](int round) {
    for (int i = 0; i < 4; ++i) {
      // No two tables share a seed: rounds differ by 1000, the four groups by 100 and the sizes by
      // 1 to 3. An entry written over by the same entry of another table therefore always shows as
      // a mismatch.
      const int seed = 1000 * round + 100 * i;
      scheduler.start(keepTable<4>(seed, &mismatches, &finished), nullptr);
      scheduler.start(keepTable<60>(seed + 1, &mismatches, &finished), nullptr);
      scheduler.start(keepTable<900>(seed + 2, &mismatches, &finished), nullptr);
      scheduler.start(keepTable<2000>(seed + 3, &mismatches, &finished), nullptr);
    }
  };
  startRound(0);
  frames.advance(2);
  // Four groups of four routines; all must be over before the free blocks are counted.
  ASSERT_EQ(finished, 16);
  // A lower limit, because the count belongs to the class and not to this scheduler, so it may
  // include blocks freed by other routines.
  EXPECT_GE(RoutineFramePool::freeBlocks(), 12u);  // the three pooled sizes, four of each

  const long before = testsupport::allocationCount();
  // Each round finishes before the next begins, so the frames it gave back are there to be used
  // again.
  for (int round = 1; round <= 50; ++round) {
    startRound(round);
    frames.advance(2);
  }
  const long allocations = testsupport::allocationCount() - before;
  // The 16 of the first round, which ran before the measurement, plus 16 for each of the 50
  // measured rounds.
  EXPECT_EQ(finished, 16 * 51);
  EXPECT_EQ(mismatches, 0);
  // Only the frames too big for the pool come from the heap: four per round.
  EXPECT_EQ(allocations, 4 * 50);
}

}  // namespace
