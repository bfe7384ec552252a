// The input model: touch phases and deltas, the mouse as a finger, the wheel pinch, keyboard axes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Feeds raw pointer, wheel and key events to the input model and checks what a game polls from it.
// Fed events wait in a queue until beginFrame(), which turns them into touches, axes and key
// states for that frame; tests therefore feed, begin a frame, then read. An event that would hide
// an earlier one, such as a release right after its press, waits one frame more. phases() lists
// the touch phases in order, so one comparison covers both their count and sequence.
std::vector<TouchPhase> phases(const Input& input) {
  std::vector<TouchPhase> out;
  for (const Touch& t : input.touches()) out.push_back(t.phase);
  return out;
}

TEST(InputTouches, OneFingerGoesThroughEveryPhaseWithDeltasSinceThePreviousFrame) {
  Input input;
  input.pointerDown(3, {100, 200});
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 3);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).delta, Vec2(0, 0));

  input.pointerMove(3, {110, 195});
  input.pointerMove(3, {130, 190});  // two moves in one frame add up
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).position, Vec2(130, 190));
  // Measured from the last frame's (100, 200), not from the move in between.
  EXPECT_EQ(input.touch(0).delta, Vec2(30, -10));

  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(0).delta, Vec2(0, 0));

  // The release carries its own position, so the last step from 130 to 135 still shows up as a
  // delta in the Ended frame.
  input.pointerUp(3, {135, 190});
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1) << "a lifted finger stays in the list for the frame it ended";
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(0).delta, Vec2(5, 0));

  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTouches, ATapBetweenTwoFramesIsSeenDownForOneFrameThenEnded) {
  Input input;
  input.pointerDown(0, {50, 50});
  input.pointerUp(0, {50, 50});
  input.pointerDown(1, {60, 60});  // queued behind the release, keeps its order
  input.beginFrame();
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Began));
  input.beginFrame();
  // The release of finger 0 and the press of finger 1 arrive together. Had finger 1 overtaken the
  // queue, it would have been Began one frame earlier.
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Ended, TouchPhase::Began));
  input.beginFrame();
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Stationary));
  EXPECT_EQ(input.touch(0).fingerId, 1);
}

TEST(InputTouches, ALiftedFingerThatGoesDownAgainStartsANewTouchNextFrame) {
  Input input;
  input.pointerDown(0, {10, 10});
  input.beginFrame();
  // Finger 0 is already down here, so the release takes effect in the next frame, and the new
  // press has to wait behind it or the Ended phase would be lost.
  input.pointerUp(0, {10, 10});
  input.pointerDown(0, {90, 90});
  input.beginFrame();
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Ended));
  input.beginFrame();
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Began));
  EXPECT_EQ(input.touch(0).position, Vec2(90, 90));
}

TEST(InputTouches, TheMouseIsFingerZeroAndHoverMovesOnlyThePointerPosition) {
  Input input;
  // No button is down, so this is a hover: it updates the pointer position without making a touch.
  input.pointerMove(Input::kMousePointer, {40, 30});
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0) << "hovering is no touch";
  EXPECT_EQ(input.pointerPosition(), Vec2(40, 30));

  input.pointerDown(Input::kMousePointer, {40, 30});
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_NE(input.findTouch(0), nullptr);
  EXPECT_EQ(input.findTouch(7), nullptr);
}

TEST(InputTouches, EventsWaitForTheNextFrameAndReservedPointerIdsAreRefused) {
  Input input;
  input.beginFrame();
  input.pointerDown(0, {1, 1});
  EXPECT_EQ(input.touchCount(), 0) << "fed events take effect at the next frame";

  LogCapture log;
  // The id belongs to a finger the wheel pinch makes up. The event is dropped, leaving just finger
  // 0 from above.
  input.pointerDown(Input::kPinchFingerA, {5, 5});
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(log.contains("pointer id -1 is reserved")) << "a one-line error for the bad event";
}

float spread(const Touch& a, const Touch& b) { return glm::distance(a.position, b.position); }
// Position minus delta is where a touch was one frame ago, so this gives last frame's distance
// between the two.
float previousSpread(const Touch& a, const Touch& b) {
  return glm::distance(a.position - a.delta, b.position - b.delta);
}

TEST(InputPinch, TheWheelMakesUpTwoFingersThatSpreadAndThenLift) {
  Input input;
  input.pointerMove(0, {270, 480});
  // The first frame only puts the two fingers down at the starting spread; the wheel step itself
  // shows as movement one frame later.
  input.wheel(1.0f);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  const Touch a = input.touch(0), b = input.touch(1);
  EXPECT_TRUE(a.emulated && b.emulated);
  EXPECT_EQ(a.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(spread(a, b), Input::kPinchStartSpread);
  EXPECT_EQ((a.position + b.position) * 0.5f, Vec2(270, 480)) << "centred on the pointer";

  input.beginFrame();
  const Touch a1 = input.touch(0), b1 = input.touch(1);
  EXPECT_EQ(a1.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(previousSpread(a1, b1), Input::kPinchStartSpread) << "deltas lead back to last frame";
  EXPECT_FLOAT_EQ(spread(a1, b1), Input::kPinchStartSpread + Input::kPinchPixelsPerStep);

  // Wheel steps add up over the gesture: 1 - 2.5 = -1.5 steps from the starting spread.
  input.wheel(-2.5f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(spread(input.touch(0), input.touch(1)),
                  Input::kPinchStartSpread - 1.5f * Input::kPinchPixelsPerStep);

  // The fingers rest for kPinchIdleFrames - 1 frames and lift in the one after, so a further wheel
  // step in that time would continue the same pinch.
  for (int i = 1; i < Input::kPinchIdleFrames; ++i) {
    input.beginFrame();
    EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Stationary, TouchPhase::Stationary)) << i;
  }
  input.beginFrame();
  EXPECT_THAT(phases(input), ElementsAre(TouchPhase::Ended, TouchPhase::Ended));
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputPinch, FingersNeverCrossAndARealFingerKeepsItsPlaceFirst) {
  Input input;
  input.pointerDown(0, {100, 100});
  input.wheel(-1.0f);
  input.beginFrame();
  // A hundred steps inwards would make the spread negative; it stops at the minimum instead. The
  // real finger stays at index 0, with the made-up pair behind it.
  input.wheel(-100.0f);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_FALSE(input.touch(0).emulated);
  EXPECT_FLOAT_EQ(spread(input.touch(1), input.touch(2)), Input::kPinchMinSpread);
}

TEST(InputKeys, ArrowsAndWasdGiveTheSameRawAxes) {
  // Keys held together and the axis values they must give. Two keys for one direction still give
  // 1, not 2.
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::W}, 0, 1},
      {{KeyCode::DownArrow}, 0, -1},
      {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},  // opposite keys cancel
      {{KeyCode::UpArrow, KeyCode::W, KeyCode::RightArrow}, 1, 1},
      {{KeyCode::S, KeyCode::Space}, 0, -1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    // A new model for each case, so no key stays held from the one before.
    Input input;
    for (KeyCode k : c.held) input.key(k, true);
    input.beginFrame();
    EXPECT_EQ(input.axis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.axis("Vertical"), c.vertical);
  }
}

TEST(InputKeys, PressedAndReleasedLastOneFrameAndATapBetweenFramesIsHeldForOne) {
  Input input;
  // Both events come before the first frame. The release is put off to the second, otherwise a
  // quick tap would never be seen as held.
  input.key(KeyCode::Space, true);
  input.key(KeyCode::Space, false);
  input.beginFrame();
  EXPECT_TRUE(input.keyHeld(KeyCode::Space));
  EXPECT_TRUE(input.keyPressed(KeyCode::Space));
  input.beginFrame();
  EXPECT_FALSE(input.keyHeld(KeyCode::Space));
  EXPECT_FALSE(input.keyPressed(KeyCode::Space));
  EXPECT_TRUE(input.keyReleased(KeyCode::Space));
  input.beginFrame();
  EXPECT_FALSE(input.keyReleased(KeyCode::Space));
}

TEST(InputAxes, AVirtualAxisWinsWhileNotZeroAndUnknownNamesWarnOnce) {
  Input input;
  input.key(KeyCode::D, true);
  input.beginFrame();
  input.setVirtualAxis("Horizontal", -0.25f);
  EXPECT_EQ(input.axis("Horizontal"), -0.25f);
  // Zero means the virtual axis is not in use, so D, which has been held all along, counts again.
  input.setVirtualAxis("Horizontal", 0.0f);
  EXPECT_EQ(input.axis("Horizontal"), 1.0f) << "the keyboard again once the stick is released";
  // Setting a value is enough to make a new axis name known; 7 is limited to 1.
  input.setVirtualAxis("Throttle", 7.0f);
  EXPECT_EQ(input.axis("Throttle"), 1.0f) << "clamped";

  LogCapture log;
  // Neither built in nor set, so it reads as 0. Two reads give one warning, which keeps a game
  // that polls each frame from flooding the log.
  EXPECT_EQ(input.axis("Jump"), 0.0f);
  EXPECT_EQ(input.axis("Jump"), 0.0f);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("no axis named \"Jump\""));
}

TEST(InputWorld, TheWorldBeginsOneInputFramePerFrame) {
  World world;
  Input& input = Input::of(world);
  // The world holds one Input, and asking again returns the same object.
  EXPECT_EQ(&Input::of(world), &input);
  input.setScreenSize({1080, 1920});
  input.pointerDown(0, {5, 5});
  world.step(1.0 / 60);
  EXPECT_EQ(input.frame(), 1u);
  EXPECT_EQ(input.screenSize(), Vec2(1080, 1920));
  // A second request within one world frame must not begin another input frame, or the touch would
  // already be Stationary instead of Began.
  input.input(world);  // a reader making sure: same world frame, no new input frame
  EXPECT_EQ(input.frame(), 1u);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  world.step(1.0 / 60);
  EXPECT_EQ(input.frame(), 2u);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace engine
