// Entry animations, the typewriter, the pulse and the frame-rate label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/interface/AnimateMe.h"
#include "game/interface/HUDFPS.h"
#include "game/interface/ScaleAnimation.h"
#include "game/interface/TypeEffect.h"

namespace Generic {
namespace {

using engine::Vec3;
constexpr double kFrame = 1.0 / 60;

class Motion : public ::testing::Test {
 protected:
  // Runs real seconds of frames.
  void run(double seconds) {
    // Rounded to whole frames, so 0.3 s is 18 steps.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.step(kFrame);
  }
  // An element with an entry animation, switched on once its settings are in.
  AnimateMe& element(AnimationType type, Vec3 position, Vec3 scale = Vec3(1.0f)) {
    engine::GameObject& object = world.createObject("Element");
    // Stays off until the caller has set its own flags and switches it on, since the start state
    // is taken on activation.
    object.setActive(false);
    object.transform().setPosition(position);
    object.transform().setLocalScale(scale);
    AnimateMe& animate = *object.addComponent<AnimateMe>();
    animate.animationType = type;
    return animate;
  }
  engine::World world;
};

TEST_F(Motion, AnElementFromTheTopWaitsInGameTimeThenSlidesDownInRealTime) {
  world.time().setTimeScale(0.5);
  const Vec3 rest(3, 4, 0);
  AnimateMe& animate = element(AnimationType::FromTopPosition, rest);
  animate.IsDelayOnTimeScale = true;
  animate.gameObject().setActive(true);
  engine::Transform& transform = animate.transform();

  // The wait is 0.7 s of game time, which at half speed takes 1.4 real seconds; 1.3 s is just
  // short of it.
  run(1.3);  // 0.65 s of game time
  EXPECT_EQ(transform.position(), rest) << "still waiting";
  // One frame past 1.4 s the slide has only begun, hence the loose tolerance of 1.0 around y 19.
  run(0.1 + kFrame);
  EXPECT_NEAR(transform.position().y, rest.y + 15, 1.0) << "starts 15 above its place";
  run(0.3);
  EXPECT_NEAR(transform.position().y, rest.y, 1e-4f) << "0.3 s of real time, not of game time";
  EXPECT_NEAR(transform.position().x, rest.x, 1e-4f);
}

TEST_F(Motion, ScaleEntriesEndAtTheRestingScale) {
  struct Case {
    bool reverse, bounce;
    float startFactor;
  };
  // Reverse starts at 5 times the resting scale, 10 here, and shrinks; the other two grow from 0.
  for (const Case& c : {Case{true, false, 5.0f}, Case{false, true, 0.0f}, Case{false, false, 0.0f}}) {
    SCOPED_TRACE(std::string(c.reverse ? "reverse" : "grow") + (c.bounce ? " bounce" : ""));
    AnimateMe& animate = element(AnimationType::Scale, Vec3(0.0f), Vec3(2.0f));
    animate.IsReverseScale = c.reverse;
    animate.IsBounceEffect = c.bounce;
    animate.gameObject().setActive(true);
    EXPECT_FLOAT_EQ(animate.transform().localScale().x, 2.0f * c.startFactor);
    // The extra frame lets the 0.3 s animation reach its end.
    run(0.3 + kFrame);
    EXPECT_NEAR(animate.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(animate.transform().localScale().z, 2.0f, 1e-4f);

    animate.gameObject().setActive(false);
    EXPECT_FLOAT_EQ(animate.transform().localScale().x, 2.0f * c.startFactor) << "hidden again for next time";
    animate.gameObject().setActive(true);
    // A second showing that took the reset scale for the resting one would end at 10 or 0 instead
    // of 2.
    run(0.3 + kFrame);
    EXPECT_NEAR(animate.transform().localScale().y, 2.0f, 1e-4f) << "shown again each time it is enabled";
  }
}

TEST_F(Motion, AWaitOutsideGameTimeIsNeverCountedDown) {
  AnimateMe& animate = element(AnimationType::Scale, Vec3(0.0f));
  // IsDelay alone, without IsDelayOnTimeScale, holds the entry back: the timer keeps its 0.7 s and
  // the element its zero scale.
  animate.IsDelay = true;
  animate.gameObject().setActive(true);
  run(2.0);
  EXPECT_FLOAT_EQ(animate.timerWait, 0.7f);
  EXPECT_FLOAT_EQ(animate.transform().localScale().x, 0.0f) << "stays in its start state";
}

TEST_F(Motion, AFadingElementsImageComesInOverTwoSeconds) {
  AnimateMe& animate = element(AnimationType::None, Vec3(1, 2, 3));
  // The image is added before activation, which is when its alpha drops to 0.
  auto* image = animate.gameObject().addComponent<engine::UiImage>();
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  animate.IsFadeToo = true;
  animate.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  run(1.0);
  // The wide band around one half leaves room for an easing curve.
  EXPECT_GT(image->color.a, 0.2f);
  EXPECT_LT(image->color.a, 0.8f);
  run(1.0 + kFrame);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  EXPECT_EQ(animate.transform().position(), Vec3(1, 2, 3)) << "None does not move";
}

TEST_F(Motion, TypingShowsOneMoreCharacterEveryStepAndEndsAfterTheTail) {
  engine::GameObject& object = world.createObject("Label");
  auto* label = object.addComponent<engine::UiText>();
  label->text = "abc";
  auto* typer = object.addComponent<TypeEffect>();
  world.step(kFrame);
  engine::RoutineHandle typing = typer->startRoutine(typer->TypeText());
  // The first character is there as soon as the routine starts, before a frame runs. Below, only
  // changes are recorded, so a skipped character would be missing from the list.
  std::vector<std::string> shown{label->text};
  const double step = 0.01;  // finer than the typing steps
  for (int i = 0; i < 13; ++i) {
    world.step(step);
    if (label->text != shown.back()) shown.push_back(label->text);
    // At i = 10 eleven steps have run, 0.11 s; the five after the loop bring the total to 0.18 s.
    if (i == 10) {
      EXPECT_TRUE(typer->isRoutineRunning(typing)) << "still in its tail at 0.11 s";
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc"}));
  for (int i = 0; i < 5; ++i) world.step(step);
  EXPECT_FALSE(typer->isRoutineRunning(typing)) << "ends 0.05 s after the last character";
}

TEST_F(Motion, TheFrameRateLabelReadsTheRealRateAtAnyTimeScale) {
  engine::GameObject& object = world.createObject("Fps");
  auto* label = object.addComponent<engine::UiText>();
  HUDFPS* fps = object.addComponent<HUDFPS>();
  fps->textViw = label;
  if (!fps->isShown()) {  // release builds keep it hidden until F3
    engine::Input::of(world).key(engine::KeyCode::F3, true);
    engine::Input::of(world).key(engine::KeyCode::F3, false);
  }
  run(0.6);
  ASSERT_TRUE(fps->isShown());
  EXPECT_EQ(label->text, "60.00 FPS");
  EXPECT_NEAR(fps->ReturnCurrentFPS(), 60.0f, 0.01f);

  world.time().setTimeScale(0.5);
  // Refreshes go by game time. Half a real second is 30 frames but only 0.25 s of game time, too
  // short to reset the count here. The next 0.6 s adds 0.3 s and completes an interval, whose rate
  // must read 60 and not the 120 that dividing by game time would give.
  const int framesBefore = fps->frames;
  run(0.5);
  EXPECT_EQ(fps->frames, framesBefore + 30) << "at half speed a half second of game time is a real second";
  run(0.6);
  EXPECT_EQ(label->text, "60.00 FPS");

  engine::Input::of(world).key(engine::KeyCode::F3, true);
  run(0.1);
  EXPECT_FALSE(fps->isShown());
  EXPECT_EQ(label->text, "") << "F3 hides the label again";
  EXPECT_NEAR(fps->ReturnCurrentFPS(), 60.0f, 0.01f) << "still measuring";
}

TEST_F(Motion, ThePulseGrowsFromMinToMaxEveryCycleAndSnapsBack) {
  engine::GameObject& object = world.createObject("Pulse");
  auto* pulse = object.addComponent<ScaleAnimation>();
  pulse->scaleMin = 1.0f;
  pulse->scaleMax = 2.0f;
  pulse->speed = 2.0f;  // a cycle every half second
  // With speed 2 the phase is twice the time: 0.25 s gives 0.5 and scale 1.5, 0.45 s gives 0.9 and
  // scale 1.9, and 0.55 s is 0.1 into the next cycle, about 1.1.
  run(0.25);
  EXPECT_NEAR(object.transform().localScale().x, 1.5f, 0.05f);
  run(0.2);
  EXPECT_NEAR(object.transform().localScale().y, 1.9f, 0.05f);
  run(0.1);
  EXPECT_LT(object.transform().localScale().z, 1.2f) << "snapped back at the cycle's end";
}

}  // namespace
}  // namespace Generic
