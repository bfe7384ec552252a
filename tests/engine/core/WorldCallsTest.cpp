// Delayed and repeating calls by name, routines owned by behaviours, time and random ranges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace engine::testing {
namespace {

// Drives a World by hand through fixed frames of 1/60 s and checks what falls due on each: calls
// scheduled by method name on a Probe, and coroutines owned by a Ticker. Delays are given in
// seconds and matched by frame counts, so a test can stop just before the due frame or land on it.
// Probe writes its calls to a log that lives outside the fixture, which is why the fixture clears
// it before each test.
constexpr double kFrame = 1.0 / 60;

// A behaviour with routines: counts steps of a ticking routine and can start one by name.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  int finished = 0;
  // Borrowed from the test, not owned. When null, once() only counts.
  std::vector<std::string>* order = nullptr;

  // The name registered here is the one startRoutine("TickEvery") looks up. once() has none, so
  // tests hand its Routine over directly.
  static void describe(TypeDescriber<Ticker>& d) { d.routine("TickEvery", &Ticker::tickEvery); }

  // The loop has no exit, so the routine must be ended from outside. It waits before counting, so
  // ticks stays 0 until one full interval has passed.
  Routine tickEvery(float seconds) {
    for (;;) {
      co_await WaitForSeconds{seconds};
      ++ticks;
    }
  }
  // The name is taken by value because the coroutine frame keeps its own copy across the
  // suspension. A reference to the caller's temporary string would dangle after co_await.
  Routine once(std::string name) {
    co_await NextFrame{};
    if (order) order->push_back(name);
    ++finished;
  }
};
WOOLWOOD_COMPONENT(Ticker)

class Calls : public ::testing::Test {
 protected:
  void SetUp() override { probeLog().clear(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Filters by suffix because the same log also receives lifecycle calls.
  static std::vector<std::string> pings() {
    std::vector<std::string> out;
    for (const std::string& line : probeLog())
      if (line.ends_with(":Ping")) out.push_back(line);
    return out;
  }
  World world;
};

TEST_F(Calls, DelayedCallRunsOnceAfterItsDelay) {
  auto* probe = world.createObject("P").addComponent<Probe>();
  probe->invoke("Ping", 0.5);
  EXPECT_TRUE(probe->isInvoking("Ping"));
  // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
  run(29);
  EXPECT_EQ(probe->calls, 0);
  run(1);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_FALSE(probe->isInvoking());
  run(60);
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(Calls, RepeatingCallKeepsItsRhythmAndSurvivesInactivity) {
  GameObject& object = world.createObject("P");
  auto* probe = object.addComponent<Probe>();
  probe->invokeRepeating("Ping", 0.8, 1.0);
  // Switched off before the first call is due, so every counted call lands on an inactive object.
  object.setActive(false);
  run(48);  // 0.8 s
  EXPECT_EQ(probe->calls, 1);
  // The first call came at frame 48; ten more periods of 60 frames make 11.
  run(60 * 10);
  EXPECT_EQ(probe->calls, 11) << "no drift from frame overshoot over ten periods";
  probe->cancelInvoke("Ping");
  run(120);
  EXPECT_EQ(probe->calls, 11);
}

TEST_F(Calls, CallsDueTogetherRunInScheduleOrderAndDieWithTheirBehaviour) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  auto* first = a.addComponent<Probe>();
  auto* second = b.addComponent<Probe>();
  run(1);
  probeLog().clear();
  // Scheduled against creation order, so the log shows which of the two decides.
  second->invoke("Ping", 0.1);
  first->invoke("Ping", 0.1);
  run(6);
  EXPECT_THAT(pings(), ::testing::ElementsAre("B:Ping", "A:Ping"));

  first->invoke("Ping", 0.1);
  world.destroy(a);
  // Twelve frames are 0.2 s, twice the delay, so a surviving call would have shown up.
  run(12);
  EXPECT_EQ(world.find("A"), nullptr);
  EXPECT_EQ(pings().size(), 2u) << "a destroyed behaviour is never called";
}

TEST_F(Calls, UnknownMethodIsAWarningNotACall) {
  LogCapture log;
  auto* probe = world.createObject("P").addComponent<Probe>();
  probe->invoke("NoSuchMethod", 0.1);
  EXPECT_FALSE(probe->isInvoking());
  EXPECT_TRUE(log.contains("NoSuchMethod"));
  EXPECT_FALSE(probe->callMethod("NoSuchMethod"));
  EXPECT_TRUE(probe->callMethod("Add", MethodArg{5}));
  EXPECT_EQ(probe->value, 5);
}

TEST_F(Calls, RoutinesEndWhenTheObjectGoesInactiveButNotWhenTheBehaviourIsDisabled) {
  GameObject& object = world.createObject("T");
  auto* ticker = object.addComponent<Ticker>();
  RoutineHandle handle = ticker->startRoutine(ticker->tickEvery(0.1f));
  run(6);
  EXPECT_EQ(ticker->ticks, 1);
  ticker->setEnabled(false);
  run(6);
  EXPECT_EQ(ticker->ticks, 2) << "disabling the behaviour alone keeps its routines";
  EXPECT_TRUE(ticker->isRoutineRunning(handle));
  object.setActive(false);
  // No step comes in between: the routine ends inside setActive itself.
  EXPECT_FALSE(ticker->isRoutineRunning(handle));
  object.setActive(true);
  run(30);
  EXPECT_EQ(ticker->ticks, 2) << "a switched-off object's routines do not come back";
}

TEST_F(Calls, RoutineStartIsRefusedOnAnInactiveObject) {
  LogCapture log;
  GameObject& object = world.createObject("T");
  auto* ticker = object.addComponent<Ticker>();
  object.setActive(false);
  RoutineHandle handle = ticker->startRoutine(ticker->tickEvery(0.1f));
  EXPECT_FALSE(ticker->isRoutineRunning(handle));
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(Calls, RoutineByNameWithItsArgumentAndStopAll) {
  auto* ticker = world.createObject("T").addComponent<Ticker>();
  RoutineHandle handle = ticker->startRoutine("TickEvery", MethodArg{0.5f});
  EXPECT_TRUE(ticker->isRoutineRunning(handle));
  // With an interval of 0.5 s the ticks fall on frames 30 and 60.
  run(60);
  EXPECT_EQ(ticker->ticks, 2);
  ticker->stopAllRoutines();
  run(60);
  EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(Calls, RoutinesDueInTheSameFrameResumeInStartOrderAndDieWithTheObject) {
  std::vector<std::string> order;
  GameObject& object = world.createObject("T");
  auto* ticker = object.addComponent<Ticker>();
  ticker->order = &order;
  ticker->startRoutine(ticker->once("second"));
  ticker->startRoutine(ticker->once("first"));
  run(1);
  EXPECT_THAT(order, ::testing::ElementsAre("second", "first"));
  ticker->startRoutine(ticker->tickEvery(0.1f));
  world.destroy(object);
  run(30);
  // The count covers the whole world, so the two finished once() routines must be gone as well.
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Calls, TimeAdvancesByTheFrameAndTheScaleSlowsOnlyGameTime) {
  world.step(1.0 / 60);
  EXPECT_DOUBLE_EQ(world.time().deltaTime(), 1.0 / 60);
  world.time().setTimeScale(0.5);
  world.step(0.1);
  EXPECT_DOUBLE_EQ(world.time().deltaTime(), 0.05);
  EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime(), 0.1);
  world.step(5.0);
  EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime(), Time::kMaxFrameTime) << "a stalled frame is clamped";
  EXPECT_EQ(world.time().frameCount(), 3u);
  // The sum uses clamped, unscaled frames: the 5 s step adds only kMaxFrameTime, and the scale of
  // 0.5 plays no part.
  EXPECT_NEAR(world.time().realtimeSinceStartup(), 1.0 / 60 + 0.1 + Time::kMaxFrameTime, 1e-12);
}

TEST(RandomRanges, IntUpperBoundExclusiveFloatInclusiveSeedReproducible) {
  Random random(42);
  struct IntCase {
    int min, max;
  };
  // {-5, -2} must give -5, -4 and -3, and {7, 8} only 7. With 2000 draws over at most three
  // values, missing one by chance is practically impossible.
  for (IntCase c : {IntCase{0, 3}, IntCase{-5, -2}, IntCase{7, 8}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << "every value is reachable";
  }
  EXPECT_EQ(random.range(4, 4), 4) << "equal bounds give the lower";
  EXPECT_EQ(random.range(9, 2), 9);

  // Both start at the opposite end so that draws can only pull them outwards. Of 200000 even
  // draws, about 200 fall in each outer thousandth.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = random.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);

  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
}  // namespace engine::testing
