// The window's SDL events reach the game: scripted events pushed onto SDL's own queue (on the
// offscreen video driver, no screen needed) and pumped through the feeder the windowed run uses
// move the on-screen stick, click a button, drive the keyboard axes and pinch.
#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/InputFeeder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiButton.h"
#include "tests/engine/ui/UiBuilders.h"

namespace render::testing {
namespace {

using engine::testing::makeCanvas;
using engine::testing::makeWidget;
using woolwood::InputFeeder;

// The helpers only push events onto SDL's queue, and frame() hands them to the feeder and steps
// the world, so a test sees no effect until it calls frame(). The queue belongs to the whole
// process while the world, input and feeder are new for each test.
class SdlEvents : public ::testing::Test {
 protected:
  // Runs once for the suite. A driver named in the environment wins, an empty variable counts as
  // unset, and a failed start is remembered in videoUp_ so that the tests skip instead of failing.
  static void SetUpTestSuite() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit.
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override {
    // The skip returns from SetUp at once and the test body does not run.
    if (!videoUp_) GTEST_SKIP() << "SDL's video cannot start here: " << SDL_GetError();
    // Events left by the video start or by an earlier test would otherwise reach this test's
    // feeder in its first frame, so the flush comes before frame().
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The window size comes first and the drawable size second; with both equal, one window point
    // is one pixel.
    feeder.resize(540, 960, 540, 960);
    frame();
  }

  // Delivers what was pushed, as the run loop does, then runs a frame.
  void frame() {
    // The loop empties the queue before the single step, so a press and a release pushed without a
    // frame() between them reach the feeder before the world steps at all.
    SDL_Event event;
    while (SDL_PollEvent(&event)) feeder.handle(event);
    world.step(1.0 / 60);
  }
  // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative number
  // on error. It copies the event, so the local may go away. The assertion leaves only this
  // helper, not the test that called it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Zeroing leaves the mouse's id at 0, which differs from SDL_TOUCH_MOUSEID, so the event looks
    // like a real mouse and not one made up from a touch. Positions are window points counted from
    // the top left.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // The button mask stays zero even in the middle of a drag, so the drag is known only from the
  // button-down event sent before it.
  static void mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  static void key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode is filled in and the key symbol stays zero, so a binding by letter instead
    // of by place would not respond.
    e.key.keysym.scancode = scancode;
    push(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
  // pixels.
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }

  static inline bool videoUp_ = false;
  // The world is declared first because the references below are taken from it and the feeder is
  // bound to the input; members are built in this order.
  engine::World world;
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(world);
  engine::Input& input = engine::Input::of(world);
  InputFeeder feeder{input};
};

// A floating stick over the lower half of a 540 x 960 window, its radius 75 pixels.
TEST_F(SdlEvents, AMouseDragMovesTheStickAndReleasingItCentresIt) {
  engine::Canvas& canvas = makeCanvas(world);
  // The area covers heights 0 to 480 counted from the bottom, so a press at window y 700 falls
  // inside it.
  engine::UiRect& area = makeWidget(world, "Area", canvas, {0, 0}, {540, 480});
  engine::UiRect& back = makeWidget(world, "Back", area, {0, 0}, {150, 150}, false);
  back.pivot = engine::Vec2(0.5f);
  engine::UiRect& knob = makeWidget(world, "Knob", back, {0, 0}, {60, 60}, false);
  knob.anchorMin = knob.anchorMax = knob.pivot = engine::Vec2(0.5f);
  engine::Joystick settings;
  settings.background = &back;
  settings.handle = &knob;
  const engine::Joystick& stick = *area.gameObject().addComponent<engine::Joystick>(settings);
  frame();

  mouseButton(SDL_MOUSEBUTTONDOWN, 200, 700);  // 260 pixels up from the bottom: inside the area
  frame();
  ASSERT_TRUE(stick.held());
  // 275 - 200 = 75 pixels, exactly the radius of the 150 pixel background, so the axis reaches 1.
  mouseMotion(275, 700);
  frame();
  EXPECT_NEAR(stick.horizontal(), 1.0f, 1e-3f) << "a radius to the right";
  EXPECT_NEAR(stick.vertical(), 0.0f, 1e-3f);
  // Window y shrinks upwards: 700 - 625 = 75 pixels up gives +1, and x back at 200 gives 0 across.
  mouseMotion(200, 625);
  frame();
  EXPECT_NEAR(stick.vertical(), 1.0f, 1e-3f) << "up the window is up the stick";
  EXPECT_NEAR(stick.horizontal(), 0.0f, 1e-3f);
  EXPECT_NEAR(input.axis("Vertical"), 1.0f, 1e-3f) << "the stick writes the game's axis";
  mouseButton(SDL_MOUSEBUTTONUP, 200, 625);
  frame();
  EXPECT_FALSE(stick.held());
  // Compared exactly, since a released stick must be at zero and not merely near it.
  EXPECT_EQ(stick.horizontal(), 0.0f);
  EXPECT_EQ(stick.vertical(), 0.0f);

  // 960 - 200 = 760 from the bottom, above the area's top at 480.
  mouseButton(SDL_MOUSEBUTTONDOWN, 200, 200);  // the upper half: not the stick's
  frame();
  EXPECT_FALSE(stick.held());
}

TEST_F(SdlEvents, ALeftClickOnAButtonRunsItsListenersAndOtherClicksDoNot) {
  engine::Canvas& canvas = makeCanvas(world);
  // The button spans x 100 to 300 and heights 100 to 180 from the bottom.
  engine::UiRect& rect = makeWidget(world, "Hire", canvas, {100, 100}, {200, 80});
  auto& button = *rect.gameObject().addComponent<engine::UiButton>();
  int clicks = 0;
  button.onClick.addListener([&clicks] { ++clicks; });
  // The press and the release each get a frame of their own, so the world steps with the button
  // held in between.
  const auto click = [&](int x, int y, Uint8 which) {
    mouseButton(SDL_MOUSEBUTTONDOWN, x, y, which);
    frame();
    mouseButton(SDL_MOUSEBUTTONUP, x, y, which);
    frame();
  };
  click(200, 820, SDL_BUTTON_LEFT);  // 140 pixels up from the bottom
  EXPECT_EQ(clicks, 1);
  // Window y 140 is about 820 from the bottom, outside 100 to 180, so a feeder that forgot to flip
  // y would count this click.
  click(200, 140, SDL_BUTTON_LEFT);  // the same height counted from the top misses it
  click(200, 820, SDL_BUTTON_RIGHT);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEvents, ArrowsAndWasdDriveTheAxesByTheirPlaceOnTheKeyboard) {
  struct Case {
    SDL_Scancode scancode;
    const char* axis;
    float value;
  };
  // Each direction of both axes is tried once, with two letters and two arrows between them.
  for (const Case& c : {Case{SDL_SCANCODE_D, "Horizontal", 1}, Case{SDL_SCANCODE_LEFT, "Horizontal", -1},
                        Case{SDL_SCANCODE_W, "Vertical", 1}, Case{SDL_SCANCODE_DOWN, "Vertical", -1}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    key(c.scancode, true);
    frame();
    // The full value is expected after a single frame and zero one frame after the release, so
    // smoothing the axis would break these exact checks.
    EXPECT_EQ(input.axis(c.axis), c.value);
    key(c.scancode, false);
    frame();
    EXPECT_EQ(input.axis(c.axis), 0.0f);
  }
  key(SDL_SCANCODE_SPACE, true);
  frame();
  EXPECT_TRUE(input.keyPressed(engine::KeyCode::Space));
}

TEST_F(SdlEvents, PositionsAreDrawablePixelsFromTheBottomLeftOnADenseScreen) {
  feeder.resize(270, 480, 540, 960);  // two pixels per window point
  mouseMotion(10, 20);
  frame();
  // The result is the middle of the window point in drawable pixels: (10 + 0.5) x 2 = 21 across
  // and 960 - (20 + 0.5) x 2 = 919 up.
  EXPECT_EQ(input.pointerPosition(), engine::Vec2(21, 919));
  EXPECT_EQ(input.touchCount(), 0) << "hover is no touch";
  feeder.resize(270, 480, 1080, 1920);
  frame();
  EXPECT_EQ(input.screenSize(), engine::Vec2(1080, 1920)) << "the game is told the drawable's size";
}

TEST_F(SdlEvents, TouchFingersAreFurtherPointersAndTheWheelPinches) {
  // The held mouse button is the first of the three touches, so the fingers get numbers 1 and 2
  // whatever their SDL ids 77 and 78 are.
  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
  finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
  finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
  frame();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.touch(1).fingerId, 1);
  // 0.25 x 540 = 135 across, and (1 - 0.75) x 960 = 240 up from the bottom.
  EXPECT_EQ(input.touch(1).position, engine::Vec2(135, 240));
  EXPECT_EQ(input.touch(2).fingerId, 2);
  finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
  // The first frame delivers the lift and a second passes before the next finger comes down, so
  // number 1 is free by then.
  frame();
  frame();
  finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);
  frame();
  ASSERT_NE(input.findTouch(1), nullptr) << "a freed number is used again";
  // 0.1 x 540 = 54 and (1 - 0.1) x 960 = 864. The touch is looked up by number because its place
  // in the list is not promised here.
  EXPECT_EQ(input.findTouch(1)->position, engine::Vec2(54, 864));

  // The mouse button and fingers 78 and 79 are still down and no release is ever pushed for them,
  // so the focus event alone has to end them.
  SDL_Event lostFocus{};
  lostFocus.type = SDL_WINDOWEVENT;
  lostFocus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(lostFocus);
  frame();
  frame();
  EXPECT_EQ(input.touchCount(), 0) << "nothing stays held when the window loses focus";

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // SDL carries a wheel step both as a fraction and as a whole number; both are set so that they
  // agree whichever is read.
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.y = 1;
  push(wheel);
  frame();
  ASSERT_EQ(input.touchCount(), 2) << "the wheel makes up two fingers";
  EXPECT_TRUE(input.touch(0).emulated);
}

}  // namespace
}  // namespace render::testing
