// When tweens update and end: the frame after their start, the exact end value, loops, delays,
// real time and delayed calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A countdown like the pad's: records every value and every callback, in order.
struct Countdown {
  // Amounts and order are kept apart: values holds what the setter received, calls the sequence of
  // the three kinds of callback.
  std::vector<float> values;
  std::vector<std::string> calls;
  int completions = 0;

  // The callbacks keep a pointer to this object, so it must stay in place for as long as the tween
  // can still run. The handle is returned so that a test can add an ease, loops or a delay before
  // the first frame.
  TweenHandle start(TweenSystem& tweens, float from, float to, double seconds) {
    return tweens
        .value(from, to, seconds,
               [this](float v) {
                 values.push_back(v);
                 calls.push_back("value");
               })
        .onUpdate([this] { calls.push_back("update"); })
        .onComplete([this] {
          ++completions;
          calls.push_back("complete");
        });
  }
};

// of() must hand back the system the world already has, not make a second one.
TEST_F(TweenTest, OfFindsTheWorldsOneSystem) {
  EXPECT_EQ(&TweenSystem::of(world), &tweens);
  EXPECT_EQ(world.system<TweenSystem>(), &tweens);
}

class LastUpdate : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(LastUpdate, DeliversExactlyTheEndValueThenUpdatesThenCompletes) {
  Countdown pad;
  const int id = pad.start(tweens, 100, 0, 2.0).ease(GetParam()).id();
  // Two seconds are 120 frames. Although the time is a sum of many inexact steps of 1/60, the
  // tween must end on the 120th, neither sooner nor later.
  frames(119);
  EXPECT_EQ(pad.completions, 0);
  ASSERT_EQ(pad.values.size(), 119u);
  EXPECT_TRUE(tweens.isRunning(id));

  frames(1);
  // An ASSERT, because the checks below read the last value and the last three calls, which must
  // exist.
  ASSERT_EQ(pad.values.size(), 120u) << "one update per frame, the last one included";
  // The comparison is exact for every ease, although the curves themselves are only checked to
  // come within 1e-6 of 1 at their end.
  EXPECT_EQ(pad.values.back(), 0.0f) << "exactly the end value";
  EXPECT_EQ(pad.completions, 1);
  EXPECT_THAT(std::vector<std::string>(pad.calls.end() - 3, pad.calls.end()),
              ElementsAre("value", "update", "complete"));
  EXPECT_FALSE(tweens.isRunning(id));

  // Nothing more may arrive once the tween has completed.
  frames(30);
  EXPECT_EQ(pad.values.size(), 120u);
  EXPECT_EQ(pad.completions, 1);
}

// Runs the test once for each ease listed. The last argument names each run after its ease, and
// test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Eases, LastUpdate,
                         ::testing::Values(Ease::Linear, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic,
                                           Ease::InExpo, Ease::InBack),
                         [](const auto& info) { return std::string(enumName(info.param)); });

TEST_F(TweenTest, TheDefaultEaseLeavesHalfTheCountdownAfterHalfItsTime) {
  Countdown pad;
  const int id = pad.start(tweens, 100, 0, 2.0).id();
  frames(60);
  // No ease was set, so the countdown is linear and 60 of 120 frames leave 50 of the 100.
  EXPECT_NEAR(pad.values.back(), 50.0f, 0.01f);

  // cancel returns true only when it ended a running tween; the second call on the same id returns
  // false.
  EXPECT_TRUE(tweens.cancel(id));
  frames(120);
  EXPECT_EQ(pad.values.size(), 60u) << "a cancelled tween gets no more updates";
  EXPECT_EQ(pad.completions, 0) << "and no completion";
  EXPECT_FALSE(tweens.isRunning(id));
  EXPECT_FALSE(tweens.cancel(id));
}

// Starts a tween in its first update, to see when that tween's first update comes.
class Starter : public Behaviour {
 public:
  std::function<void()> onFirstUpdate;

 protected:
  void update() override {
    if (!onFirstUpdate) return;
    // The function is moved out and the member cleared before the call, so it runs only once and
    // may set a new onFirstUpdate without destroying the function being run. A moved-from
    // std::function need not be empty, hence the explicit nullptr.
    std::function<void()> call = std::move(onFirstUpdate);
    onFirstUpdate = nullptr;
    call();
  }
};

TEST_F(TweenTest, TheFirstUpdateComesInTheFrameAfterTheStart) {
  std::vector<std::uint64_t> updateFrames;
  auto* starter = world.createObject("Starter").addComponent<Starter>();
  // Set before the first frame, so the behaviour's first update finds it.
  starter->onFirstUpdate = [&] {
    tweens.value(0, 1, 1.0, [&](float) { updateFrames.push_back(world.time().frameCount()); });
  };
  frames(3);
  EXPECT_THAT(updateFrames, ElementsAre(2, 3)) << "started in frame 1's update, first updated in frame 2";

  // Started between frames, it moves by the whole next frame.
  std::vector<float> values;
  tweens.value(0, 1, 1.0, [&](float v) { values.push_back(v); });
  frames(1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 1.0f / 60, 1e-6f);
}

TEST_F(TweenTest, RestartLoopsBeginEachCycleAfreshAndCompleteOnceAtTheEnd) {
  Countdown ramp;
  // Each cycle takes 30 frames, so three make 90.
  ramp.start(tweens, 0, 1, 0.5).ease(Ease::InQuad).loops(3);
  frames(15);
  EXPECT_NEAR(ramp.values.back(), 0.25f, 1e-4f);
  frames(15);
  // A frame on the border between two cycles belongs to the next one: frame 30 gives 0, not 1.
  EXPECT_NEAR(ramp.values.back(), 0.0f, 1e-4f) << "the second cycle starts from the start";
  frames(15);
  EXPECT_NEAR(ramp.values.back(), 0.25f, 1e-4f);
  // Brings the count to 89 frames, one short of the end.
  frames(44);
  EXPECT_EQ(ramp.completions, 0);
  frames(1);
  EXPECT_EQ(ramp.values.size(), 90u);
  // The last border has no cycle after it, so here the end value stands.
  EXPECT_EQ(ramp.values.back(), 1.0f);
  EXPECT_EQ(ramp.completions, 1);
}

TEST_F(TweenTest, YoyoLoopsPlayTheCurveBackwardsAndEndWhereTheyBegan) {
  Countdown swing;
  swing.start(tweens, 0, 1, 0.5).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
  frames(15);
  EXPECT_NEAR(swing.values.back(), 0.25f, 1e-4f);
  frames(15);
  EXPECT_NEAR(swing.values.back(), 1.0f, 1e-4f);
  frames(15);
  // Halfway back the value is InQuad at 0.5, 0.25. Easing afresh from 1 down to 0 would give 0.75
  // instead.
  EXPECT_NEAR(swing.values.back(), 0.25f, 1e-4f) << "the way back retraces the eased curve";
  frames(14);
  EXPECT_EQ(swing.completions, 0);
  frames(1);
  // An even number of yoyo cycles ends on the start value, so the exact last value is 0, not 1.
  EXPECT_EQ(swing.values.back(), 0.0f);
  EXPECT_EQ(swing.completions, 1);
}

TEST_F(TweenTest, AnEndlessLoopNeverCompletes) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    Countdown shine;
    const int id = shine.start(tweens, 0, 1, 0.5).loops(-1, type).id();
    // Ten seconds, or 20 cycles of 30 frames.
    frames(600);
    EXPECT_EQ(shine.completions, 0) << enumName(type);
    EXPECT_EQ(shine.values.size(), 600u);
    EXPECT_TRUE(tweens.isRunning(id));
    float lowest = 1, highest = 0;
    for (float v : shine.values) lowest = std::min(lowest, v), highest = std::max(highest, v);
    EXPECT_LT(lowest, 0.05f);
    // A restarting loop never shows 1 itself, since frame 30 already begins the next cycle; its
    // highest sample is 29/30, about 0.967.
    EXPECT_GT(highest, 0.95f);
    // Cancelled before shine goes out of scope: its callbacks point into it, and the next round
    // steps the same world again.
    EXPECT_TRUE(tweens.cancel(id));
  }
}

TEST_F(TweenTest, ADelayHoldsTheTweenBackAndCountsTowardsItsEnd) {
  Countdown late;
  const int id = late.start(tweens, 0, 1, 0.5).delay(0.5).id();
  // The delay of 0.5 s is 30 frames, and until it has passed no callback runs at all.
  frames(29);
  EXPECT_TRUE(late.values.empty());
  EXPECT_TRUE(tweens.isRunning(id)) << "a waiting tween is running";
  frames(1);
  ASSERT_EQ(late.values.size(), 1u);
  // Frame 30 uses up the delay exactly and delivers the start value. The end then comes 30 frames
  // later, in frame 60.
  EXPECT_NEAR(late.values[0], 0.0f, 1e-4f);
  frames(15);
  EXPECT_NEAR(late.values.back(), 0.5f, 1e-4f);
  frames(15);
  EXPECT_EQ(late.values.back(), 1.0f);
  EXPECT_EQ(late.completions, 1);
}

TEST_F(TweenTest, RealTimeTweensAndCallsRunWhileTheGameIsPaused) {
  Transform& menu = world.createObject("Menu").transform();
  Transform& crate = world.createObject("Crate").transform();
  tweens.move(menu, {3, 0, 0}, 0.3).realTime();
  tweens.move(crate, {3, 0, 0}, 0.3);
  int realCalls = 0, gameCalls = 0;
  tweens.delayedCall(0.1, [&] { ++realCalls; }).realTime();
  tweens.delayedCall(0.1, [&] { ++gameCalls; });

  // Frames are still stepped, but game time no longer advances; only the tweens marked realTime go
  // on.
  world.time().setTimeScale(0);
  frames(5);
  EXPECT_EQ(realCalls, 0);
  // The sixth frame completes 0.1 s of real time.
  frames(1);
  EXPECT_EQ(realCalls, 1);
  // Makes 18 frames in all, the 0.3 s of the menu's move.
  frames(12);
  EXPECT_EQ(menu.position(), Vec3(3, 0, 0));
  EXPECT_EQ(crate.position(), Vec3(0, 0, 0)) << "game time stands still";
  EXPECT_EQ(gameCalls, 0);

  world.time().setTimeScale(1);
  // The game-time tweens kept their full duration through the pause, so they need their 6 and 18
  // frames from here.
  frames(6);
  EXPECT_EQ(gameCalls, 1);
  frames(12);
  EXPECT_EQ(crate.position(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, DelayedCallsFireOnceInTheFrameTheirTimeHasPassed) {
  std::vector<std::string> fired;
  tweens.delayedCall(0.25, [&] { fired.push_back("shake"); });
  tweens.delayedCall(0, [&] { fired.push_back("now"); });
  const int cancelled = tweens.delayedCall(0.1, [&] { fired.push_back("cancelled"); }).id();
  EXPECT_TRUE(tweens.isRunning(cancelled));
  // Cancelled before any frame has run, so its function must never be called.
  EXPECT_TRUE(tweens.cancel(cancelled));

  frames(1);
  EXPECT_THAT(fired, ElementsAre("now")) << "a zero delay waits for the next frame";
  // Brings the count to 14 frames, one before the 0.25 s call is due.
  frames(13);
  EXPECT_THAT(fired, ElementsAre("now"));
  frames(1);
  EXPECT_THAT(fired, ElementsAre("now", "shake")) << "0.25 s is 15 frames";
  frames(60);
  EXPECT_THAT(fired, ElementsAre("now", "shake"));
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, BadOptionsAreReportedInOneLine) {
  LogCapture log;
  Countdown bad;
  // Each bad option is logged, yet the tween still starts and the chain of calls goes on.
  bad.start(tweens, 0, 1, -1).loops(0).delay(-2);
  EXPECT_TRUE(log.contains("tween duration must be a finite number of seconds >= 0, got -1"));
  EXPECT_TRUE(log.contains("tween loop count must be -1 (endless) or at least 1, got 0"));
  EXPECT_TRUE(log.contains("tween delay must be a finite number of seconds >= 0, got -2"));
  frames(1);
  EXPECT_THAT(bad.values, ElementsAre(1.0f)) << "taken as a zero duration: done in the next frame";
  EXPECT_EQ(bad.completions, 1);

  // Without a function to call, the returned handle has the id 0.
  EXPECT_EQ(tweens.delayedCall(1, nullptr).id(), 0);
  EXPECT_TRUE(log.contains("delayed call has no function to call"));
}

TEST_F(TweenTest, LoadingAnotherSceneEndsEveryTweenQuietly) {
  int fired = 0;
  tweens.delayedCall(0.5, [&] { ++fired; });
  tweens.value(0, 1, 1, [&](float) { ++fired; });
  world.unloadScene();
  // Checked without stepping a frame, so unloading must end the tweens at once, even these two,
  // which belong to no object.
  EXPECT_EQ(tweens.runningCount(), 0u);
  // Long enough for both to have fired had they only been hidden from the count.
  frames(60);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace engine::testing
