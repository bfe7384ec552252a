// The floating on-screen stick: where it appears, its axes and clamp, its release, the keyboard.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "tests/engine/ui/UiBuilders.h"

namespace engine::testing {
namespace {

// On a 1080 x 1920 screen (2 pixels per canvas unit): the lower half is the touch area; a radius
// of 75 units is 150 pixels.
class Stick : public ::testing::Test {
 protected:
  // The screen size is fed and a frame run before the widgets are built, so they are laid out at 2
  // pixels per unit from the start. The tests may use the stick straight away, with no further
  // frame.
  void SetUp() override {
    input.setScreenSize({1080, 1920});
    frame();
    // makeWidget pins a widget by its lower-left corner. Moving the pivot to the middle afterwards
    // makes (100, 100) the centre, which is pixel (200, 200) on this screen.
    UiRect& back = makeWidget(world, "Back", area, {100, 100}, {150, 150});
    back.pivot = Vec2(0.5f);
    knob = &makeWidget(world, "Knob", back, {0, 0}, {60, 60});
    // With anchors and pivot at the background's middle, the knob's offset from its rest place is
    // the stick's deflection.
    knob->anchorMin = knob->anchorMax = knob->pivot = Vec2(0.5f);
    // The Joystick is handed over already filled in, so background and handle are set by the time
    // it joins the object.
    stick = area.gameObject().addComponent<Joystick>([&] {
      Joystick j;
      j.background = &back;
      j.handle = knob;
      return j;
    }());
    background = &back;
  }
  void frame() { world.step(1.0 / 60); }
  void expectKnobAt(Vec2 screen) {
    EXPECT_NEAR(knob->screenPivot().x, screen.x, 1e-3f);
    EXPECT_NEAR(knob->screenPivot().y, screen.y, 1e-3f);
  }

  // The world comes first because the members below are initialised from it, in order of
  // declaration.
  World world;
  PointerDispatcher& dispatcher = PointerDispatcher::of(world);
  Input& input = Input::of(world);
  Canvas& canvas = makeCanvas(world);
  UiRect& area = makeWidget(world, "Area", canvas, {0, 0}, {540, 480}, false);
  UiRect* background = nullptr;
  UiRect* knob = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(Stick, IdleItIsHiddenAndAFingerMakesItAppearWhereItLands) {
  EXPECT_FALSE(background->gameObject().activeSelf());
  EXPECT_FALSE(stick->held());
  input.pointerDown(4, {600, 300});
  frame();
  EXPECT_TRUE(stick->held());
  EXPECT_EQ(stick->pointerId(), 4);
  EXPECT_TRUE(background->gameObject().activeSelf());
  EXPECT_NEAR(background->screenPivot().x, 600, 1e-3f);
  EXPECT_NEAR(background->screenPivot().y, 300, 1e-3f);
  expectKnobAt({600, 300});
  EXPECT_EQ(stick->horizontal(), 0.0f);
  EXPECT_EQ(stick->vertical(), 0.0f);
}

// One press at (600, 300) serves all the cases, so each finger position is measured from that same
// centre. For (540, 345) the offset is (-60, 45), and over 150 that gives (-0.4, 0.3). For (900,
// 600) it is (2, 2) before the clamp, which shortens it to length 1.
TEST_F(Stick, TheAxesAreTheKnobOffsetOverTheRadiusClampedToTheUnitDisc) {
  input.pointerDown(0, {600, 300});
  frame();
  struct Case {
    Vec2 finger;
    float horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {{675, 300}, 0.5f, 0.0f},                // half the 150 px radius to the right
      {{600, 150}, 0.0f, -1.0f},               // exactly the radius down
      {{600, 1000}, 0.0f, 1.0f},               // far up: clamped
      {{900, 600}, 0.70710678f, 0.70710678f},  // far diagonally: on the circle, not the square
      {{540, 345}, -0.4f, 0.3f},
  };
  for (const Case& c : cases) {
    input.pointerMove(0, c.finger);
    frame();
    EXPECT_NEAR(stick->horizontal(), c.horizontal, 1e-5f) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(stick->vertical(), c.vertical, 1e-5f) << c.finger.x << "," << c.finger.y;
    EXPECT_LE(glm::length(stick->direction()), 1.0f + 1e-6f);
    // The knob follows the clamped direction and not the finger: with the finger at (600, 1000) it
    // stops at (600, 450).
    expectKnobAt(Vec2(600, 300) + stick->direction() * 150.0f);
    EXPECT_EQ(input.axis("Horizontal"), stick->horizontal()) << "the virtual axis follows";
  }
}

TEST_F(Stick, LiftingTheFingerResetsToExactlyZeroAndHidesIt) {
  const Vec2 knobRest = knob->anchoredPosition;
  input.pointerDown(0, {600, 300});
  frame();
  input.pointerMove(0, {700, 250});
  frame();
  // Makes sure the stick was really deflected, here by 100 / 150, or the zero checks below would
  // prove nothing.
  ASSERT_NE(stick->horizontal(), 0.0f);
  input.pointerUp(0, {700, 250});
  frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->horizontal(), 0.0f);
  EXPECT_EQ(stick->vertical(), 0.0f);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_FALSE(background->gameObject().activeSelf());
  EXPECT_EQ(knob->anchoredPosition, knobRest);
}

// The area is 480 units high, so it ends at pixel 960 and a press at 1500 misses it. Finger 2
// moves 150 pixels to the right, which would read as 1 if it counted; only finger 1's 75 pixels
// upwards show.
TEST_F(Stick, OnlyTheFirstFingerInsideTheTouchAreaDrivesIt) {
  input.pointerDown(0, {300, 1500});  // above the touch area
  frame();
  EXPECT_FALSE(stick->held());
  input.pointerDown(1, {300, 300});
  frame();
  input.pointerDown(2, {800, 300});  // a second finger on the area
  frame();
  input.pointerMove(2, {950, 300});
  input.pointerMove(1, {300, 375});
  frame();
  EXPECT_EQ(stick->pointerId(), 1);
  EXPECT_NEAR(stick->vertical(), 0.5f, 1e-5f);
  EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-5f);
  input.pointerUp(2, {950, 300});
  frame();
  EXPECT_TRUE(stick->held()) << "the other finger's release does not let go";
}

// No frame runs between switching off and the checks, so both the dispatcher and the hidden object
// must release the stick at once and not on the next step.
TEST_F(Stick, SwitchingTheDispatcherOffOrHidingTheStickReleasesIt) {
  input.pointerDown(0, {600, 300});
  frame();
  input.pointerMove(0, {700, 300});
  frame();
  dispatcher.setEnabled(false);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->horizontal(), 0.0f);
  dispatcher.setEnabled(true);

  // A different finger is used because finger 0 was never lifted.
  input.pointerDown(1, {600, 300});
  frame();
  input.pointerMove(1, {600, 400});
  frame();
  ASSERT_TRUE(stick->held());
  area.gameObject().setActive(false);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->vertical(), 0.0f);
}

// D and the up arrow together give (1, 1), whose length 1.414 is brought down to 1, so each axis
// reads 0.7071. The keys stay down through the whole test, so the stick falls back to them as soon
// as the finger lifts.
TEST_F(Stick, WithNoFingerItReadsTheKeyboardWhileActiveAndTheDispatcherIsOn) {
  input.key(KeyCode::D, true);
  input.key(KeyCode::UpArrow, true);
  frame();
  EXPECT_NEAR(stick->horizontal(), 0.70710678f, 1e-6f) << "diagonals brought into the disc";
  EXPECT_NEAR(stick->vertical(), 0.70710678f, 1e-6f);

  input.pointerDown(0, {600, 300});
  input.pointerMove(0, {600, 300});
  frame();
  input.pointerMove(0, {525, 300});
  frame();
  EXPECT_NEAR(stick->horizontal(), -0.5f, 1e-6f) << "a finger wins over the keys";
  input.pointerUp(0, {525, 300});
  frame();
  EXPECT_NEAR(stick->horizontal(), 0.70710678f, 1e-6f);

  // D is still held and no frame runs, so the zero comes from the switch itself, first the
  // dispatcher's and then the stick's own.
  dispatcher.setEnabled(false);
  EXPECT_EQ(stick->horizontal(), 0.0f);
  dispatcher.setEnabled(true);
  stick->setEnabled(false);
  EXPECT_EQ(stick->horizontal(), 0.0f);
}

TEST_F(Stick, AFixedStickMeasuresFromWhereItWasLaidOut) {
  // The floating stick has already hidden its background, so it is shown again by hand. The mode
  // changes while the area is inactive, so the stick becomes active again as a fixed one.
  stick->release();
  area.gameObject().setActive(false);
  stick->floating = false;
  background->gameObject().setActive(true);
  area.gameObject().setActive(true);
  const Vec2 centre = background->screenPivot();
  EXPECT_EQ(centre, Vec2(200, 200)) << "its pivot at (100, 100) canvas units";
  // The press lands 75 pixels right of the centre and reads 75 / 150 = 0.5 without any move. A
  // floating stick would take that point as its centre and read 0.
  input.pointerDown(0, centre + Vec2(75, 0));
  frame();
  EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-6f) << "off-centre presses count at once";
  EXPECT_EQ(background->screenPivot(), centre);
  input.pointerUp(0, centre + Vec2(75, 0));
  frame();
  EXPECT_TRUE(background->gameObject().activeSelf()) << "a fixed stick stays visible";
  EXPECT_EQ(stick->horizontal(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
