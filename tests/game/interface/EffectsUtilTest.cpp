// Button presses (input blocked while they play) and shine sweeps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiButton.h"
#include "game/interface/EffectsUtil.h"
#include "tests/engine/ui/UiBuilders.h"

namespace Generic {
namespace {

using engine::Vec3;

// A canvas with the pressed button and another button beside it; taps go through the dispatcher.
class Press : public ::testing::Test {
 protected:
  // The resting scale of 2 differs from 1, so a press that ends at unit scale can be told from one
  // that returns to where it began.
  void SetUp() override {
    other = otherRect.gameObject().addComponent<engine::UiButton>();
    other->onClick.addListener([this] { ++otherClicks; });
    target.transform().setLocalScale(Vec3(2.0f));
  }
  // Down and up fall in separate frames, so a tap takes 1/30 s of whatever press is playing. The
  // point (250, 50) is the middle of the other button, which starts at x 200 and is 100 wide.
  void tapOther() {
    input.pointerDown(0, {250, 50});
    world.step(kFrame);
    input.pointerUp(0, {250, 50});
    world.step(kFrame);
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames even if the division lands a
    // hair below.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.step(kFrame);
  }
  float scale() const { return target.transform().localScale().x; }

  static constexpr double kFrame = 1.0 / 60;
  // The world comes first because the initialisers below take it, and members are initialised in
  // declaration order.
  engine::World world;
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(world);
  engine::Input& input = engine::Input::of(world);
  engine::Canvas& canvas = engine::testing::makeCanvas(world);
  engine::GameObject& target =
      engine::testing::makeWidget(world, "Press", canvas, {0, 0}, {100, 100}).gameObject();
  engine::UiRect& otherRect = engine::testing::makeWidget(world, "Other", canvas, {200, 0}, {100, 100});
  engine::UiButton* other = nullptr;
  int otherClicks = 0;
  int done = 0;
  int notDone = 0;
};

TEST_F(Press, TheGamesPressBlocksInputWhileItPlaysAndEndsAtUnitScale) {
  for (bool alreadyOff : {false, true}) {
    SCOPED_TRACE(alreadyOff ? "dispatcher switched off by someone else" : "dispatcher on");
    target.transform().setLocalScale(Vec3(2.0f));
    done = otherClicks = 0;
    dispatcher.setEnabled(!alreadyOff);
    EffectsUtil::ButtonClickEffect(
        target, [this] { ++done; }, 0.2f);
    // The call itself enlarges the button by a tenth, from 2 to 2.2, before a frame runs.
    EXPECT_FLOAT_EQ(scale(), 2.2f);
    EXPECT_FALSE(dispatcher.enabled());
    tapOther();
    EXPECT_EQ(otherClicks, 0) << "no tap reaches the interface while the press plays";
    EXPECT_EQ(done, 0);
    // With the two frames of the tap this makes about 0.28 s, past the 0.2 s of the press.
    run(0.25);
    EXPECT_EQ(done, 1);
    // This form turns input on at its end even when it was off before the call, unlike the guarded
    // form, which leaves a blocked dispatcher alone.
    EXPECT_TRUE(dispatcher.enabled());
    EXPECT_EQ(target.transform().localScale(), Vec3(1.0f)) << "the resting scale of 2 is not kept";
    tapOther();
    EXPECT_EQ(otherClicks, 1);
  }
}

// A button destroyed within its press, or a press whose tween is cancelled, never leaves the
// interface deaf: input comes back when the press would have ended, for both blocking forms.
TEST_F(Press, InputComesBackEvenIfTheButtonGoesOrItsPressIsCancelled) {
  using Press2 = std::function<void(engine::GameObject&)>;
  // The first form takes one action, the second also a fallback for input that is already blocked.
  const Press2 forms[] = {
      [this](engine::GameObject& button) {
        EffectsUtil::ButtonClickEffect(
            button, [this] { ++done; }, 0.2f);
      },
      [this](engine::GameObject& button) {
        EffectsUtil::ButtonClickEffect(
            button, [this] { ++done; }, [this] { ++notDone; }, 0.2f);
      },
  };
  for (const Press2& press : forms) {
    for (bool destroyed : {true, false}) {
      SCOPED_TRACE(destroyed ? "button destroyed" : "press cancelled");
      // Each case starts unblocked, because the guarded form would otherwise only run its
      // fallback.
      dispatcher.setEnabled(true);
      done = otherClicks = 0;
      engine::GameObject& button =
          engine::testing::makeWidget(world, "Doomed", canvas, {0, 0}, {50, 50}).gameObject();
      press(button);
      ASSERT_FALSE(dispatcher.enabled());
      // The press is cut off at 0.1 s of its 0.2 s. At 0.15 s input must still be off and at 0.25
      // s it must be back, so its return cannot depend on the button or on the tween that was
      // killed.
      run(0.1);
      if (destroyed)
        world.destroy(button);
      else
        engine::TweenSystem::of(world).killAll(button);
      run(0.05);
      EXPECT_FALSE(dispatcher.enabled()) << "still within the press";
      run(0.1);
      EXPECT_TRUE(dispatcher.enabled()) << "input is back once the press would have ended";
      tapOther();
      EXPECT_EQ(otherClicks, 1);
      EXPECT_EQ(done, 0) << "the action of a press that never ended does not run";
      if (!destroyed) world.destroy(button);
      run(0.05);
    }
  }
  EffectsUtil::ButtonClickEffect(
      target, [this] { ++done; }, 0.2f);
  run(0.25);
  EXPECT_EQ(done, 1) << "a press that plays out still acts";
  EXPECT_TRUE(dispatcher.enabled());
}

TEST_F(Press, TheGuardedPressWithInputAlreadyBlockedOnlyRunsTheFallback) {
  dispatcher.setEnabled(false);
  engine::LogCapture log;
  EffectsUtil::ButtonClickEffect(
      target, [this] { ++done; }, [this] { ++notDone; }, 0.2f);
  // No frame has run yet, so the fallback is called within ButtonClickEffect itself.
  EXPECT_EQ(notDone, 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "blocked input is no error";
  EXPECT_TRUE(log.contains("Return from Event System"));
  EXPECT_TRUE(log.contains("Another Action"));
  EXPECT_FALSE(engine::TweenSystem::of(world).isTweening(target)) << "nothing moves";
  run(0.3);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(scale(), 2.0f);
  EXPECT_FALSE(dispatcher.enabled()) << "left as it was";
}

TEST_F(Press, TheOtherPressesEaseBackToTheRestingScale) {
  using Call = std::function<void(engine::GameObject&, EffectsUtil::Action)>;
  struct Case {
    const char* name;
    Call press;
    // The resting scale times the factor: 2 x 1.1 = 2.2 for the guarded press, 2 x 1.5 = 3 for the
    // custom one.
    float scaleRightAfter;
    bool blocksInput;
    const char* logged;
  };
  const Case cases[] = {
      {"guarded, input on",
       [this](engine::GameObject& o, EffectsUtil::Action a) {
         EffectsUtil::ButtonClickEffect(
             o, std::move(a), [this] { ++notDone; }, 0.2f);
       },
       2.2f, true, "Main Action"},
      {"custom scale",
       [](engine::GameObject& o, EffectsUtil::Action a) {
         EffectsUtil::ButtonClickEffect(o, 1.5f, std::move(a), 0.2f);
       },
       3.0f, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.transform().setLocalScale(Vec3(2.0f));
    done = notDone = 0;
    engine::LogCapture log;
    c.press(target, [this] { ++done; });
    EXPECT_FLOAT_EQ(scale(), c.scaleRightAfter);
    EXPECT_EQ(dispatcher.enabled(), !c.blocksInput);
    // Halfway through the 0.2 s the action must still wait; the next run reaches 0.25 s, past the
    // end.
    run(0.1);
    EXPECT_EQ(done, 0);
    run(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(notDone, 0);
    EXPECT_TRUE(dispatcher.enabled());
    // Back to 2, where the press without a fallback or a factor ends at 1.
    EXPECT_EQ(target.transform().localScale(), Vec3(2.0f));
    EXPECT_TRUE(!c.logged || log.contains(c.logged));
  }
}

TEST_F(Press, ShinesSweepTheAnchoredX) {
  engine::UiRect& shine = *target.getComponent<engine::UiRect>();
  shine.anchoredPosition = {7, 30};
  int ended = 0;
  // The sweep covers 200 units in 1 s: 0.5 s is the middle, 0, and 1.25 s is a quarter into the
  // second sweep, -100 + 50 = -50. One frame moves it 3.3 units, hence the tolerance of 4.
  const int loop = EffectsUtil::ButtonShineEffect(-100, 100, shine, 1.0f, [&ended] { ++ended; });
  EXPECT_FLOAT_EQ(shine.anchoredPosition.x, -100);
  EXPECT_FLOAT_EQ(shine.anchoredPosition.y, 30) << "y unchanged";
  run(0.5);
  EXPECT_NEAR(shine.anchoredPosition.x, 0, 4);
  run(0.75);
  EXPECT_NEAR(shine.anchoredPosition.x, -50, 4) << "started again from the left";
  // The loop has no end of its own; left running, it would go on writing the x that the next sweep
  // uses.
  EXPECT_TRUE(engine::TweenSystem::of(world).cancel(loop));
  EXPECT_EQ(ended, 0) << "an endless sweep never completes";

  // The 0.5 s is the time of each half: 0 is reached at 0.5 s and held until 1.3 s, and 100 is
  // reached at 1.8 s. The checks fall at 0.5, 1.2, 1.55 and 1.85 s; at 1.55 s the second half is
  // half done, which gives 50.
  EffectsUtil::TextShineEffect(-100, 100, shine, 0.5f, [&ended] { ++ended; });
  EXPECT_FLOAT_EQ(shine.anchoredPosition.x, -100);
  run(0.5);
  EXPECT_NEAR(shine.anchoredPosition.x, 0, 1e-3);
  run(0.7);
  EXPECT_NEAR(shine.anchoredPosition.x, 0, 1e-3) << "pauses 0.8 s at 0";
  run(0.35);
  EXPECT_NEAR(shine.anchoredPosition.x, 50, 8);
  EXPECT_EQ(ended, 0);
  run(0.3);
  EXPECT_FLOAT_EQ(shine.anchoredPosition.x, 100);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Generic
