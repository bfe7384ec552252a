// The pointer dispatcher: event order, drag threshold, click rule, hit test, switching it off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/PointerLog.h"
#include "tests/engine/ui/UiBuilders.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for a canvas at one pixel per unit, so widget positions and finger positions can be
// compared directly. Widgets given a PointerLog write to one shared list, and the tests check that
// list step by step.
class Dispatch : public ::testing::Test {
 protected:
  // The list is static and outlives a test, so entries left by an earlier one must go first.
  void SetUp() override { pointerLog().clear(); }
  // Empties the shared list while returning it, so each check sees only what arrived since the
  // last call. The `events` kept by each PointerLog are not touched.
  std::vector<std::string> takeLog() {
    std::vector<std::string> out;
    out.swap(pointerLog());
    return out;
  }
  void frame() { world.step(1.0 / 60); }
  PointerLog& logOn(UiRect& rect) { return *rect.gameObject().addComponent<PointerLog>(); }

  World world;
  PointerDispatcher& dispatcher = PointerDispatcher::of(world);
  Input& input = Input::of(world);
  Canvas& canvas = makeCanvas(world);
};

TEST_F(Dispatch, ATapGivesDownThenUpThenClickWithTheEventData) {
  PointerLog& log = logOn(makeWidget(world, "Button", canvas, {100, 100}, {100, 50}));
  input.pointerDown(0, {120, 120});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Button:down"));
  // The finger moves by (5, -2), about 5.4 pixels, which still counts as a tap.
  input.pointerMove(0, {125, 118});  // under the drag threshold
  frame();
  input.pointerUp(0, {125, 118});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Button:up", "Button:click"));

  // Stops here if an event is missing, because the lines below index the list: 0 is down, 1 is up,
  // 2 is click.
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[0].position, Vec2(120, 120));
  EXPECT_EQ(log.events[0].pointerId, 0);
  EXPECT_EQ(log.events[0].touchCount, 1);
  EXPECT_EQ(log.events[2].position, Vec2(125, 118));
  EXPECT_EQ(log.events[2].pressPosition, Vec2(120, 120));
  EXPECT_EQ(dispatcher.pressedCount(), 0u);
}

// The pad fills the canvas, so the finger is lifted over the widget it pressed; it is the drag
// that rules out the click. Events are numbered from 0: down, beginDrag, drag, drag, drag, up,
// endDrag.
TEST_F(Dispatch, ADragPastTheThresholdBeginsThenDragsEachMoveAndEndsAfterUpWithoutClick) {
  PointerLog& log = logOn(makeWidget(world, "Pad", canvas, {0, 0}, {540, 960}));
  input.pointerDown(2, {100, 100});
  frame();
  input.pointerMove(2, {106, 106});  // 8.5 px from the press: not yet
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Pad:down"));
  input.pointerMove(2, {108, 108});  // 11.3 px
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Pad:beginDrag", "Pad:drag"));
  frame();  // standing still: nothing
  input.pointerMove(2, {150, 90});
  frame();
  // The move and the lift fall in one frame and become a single drag from (150, 90) to (170, 90),
  // hence the delta of (20, 0) below.
  input.pointerMove(2, {160, 90});
  input.pointerUp(2, {170, 90});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Pad:drag", "Pad:drag", "Pad:up", "Pad:endDrag"));

  const auto& e = log.events;
  ASSERT_EQ(e.size(), 7u);
  // The finger is 8 pixels from the press on each axis, but the delta counts only from (106, 106),
  // where the previous frame left it.
  EXPECT_EQ(e[1].delta, Vec2(2, 2)) << "begin drag carries the frame's movement";
  EXPECT_EQ(e[3].delta, Vec2(42, -18));
  EXPECT_EQ(e[4].position, Vec2(170, 90)) << "the lifting frame's movement is dragged first";
  EXPECT_EQ(e[4].delta, Vec2(20, 0));
  EXPECT_EQ(e[6].pressPosition, Vec2(100, 100));
}

// The finger ends over B, yet B hears nothing: up and endDrag go to A, where the press began.
TEST_F(Dispatch, AClickNeedsTheReleaseOverThePressedWidgetAndUpGoesWhereTheFingerWentDown) {
  logOn(makeWidget(world, "A", canvas, {0, 0}, {100, 100}));
  logOn(makeWidget(world, "B", canvas, {200, 0}, {100, 100}));
  input.pointerDown(0, {50, 50});
  frame();
  input.pointerMove(0, {250, 50});
  frame();
  input.pointerUp(0, {250, 50});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("A:down", "A:beginDrag", "A:drag", "A:up", "A:endDrag"));

  // A click-only widget: no drag receiver, so moving away and back still clicks.
  UiRect& c = makeWidget(world, "C", canvas, {0, 300}, {100, 100});
  // ClickLog handles nothing but clicks, so the down and up of this finger leave no entries.
  c.gameObject().addComponent<ClickLog>();
  input.pointerDown(0, {10, 310});
  frame();
  input.pointerMove(0, {300, 500});
  frame();
  input.pointerMove(0, {90, 390});
  frame();
  input.pointerUp(0, {90, 390});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("C:click"));
}

// The wheel's two fingers raise touchCount to 2 + 2 = 4 but send no events of their own. In the
// second frame finger 0 has moved 50 pixels and starts a drag, while finger 1 lifts where it went
// down and clicks. Finger 0's events all come before finger 1's.
TEST_F(Dispatch, EachFingerIsItsOwnPointerAndEmulatedPinchFingersAreIgnored) {
  logOn(makeWidget(world, "Left", canvas, {0, 0}, {270, 960}));
  PointerLog& right = logOn(makeWidget(world, "Right", canvas, {270, 0}, {270, 960}));
  input.pointerDown(0, {100, 100});
  input.pointerDown(1, {400, 100});
  input.wheel(1.0f);  // two made-up fingers around the pointer
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Left:down", "Right:down"));
  EXPECT_EQ(right.events.back().touchCount, 4) << "the count includes every finger";
  input.pointerMove(0, {150, 100});
  input.pointerUp(1, {400, 100});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Left:beginDrag", "Left:drag", "Right:up", "Right:click"));
}

// The label is what the finger hits, but neither it nor the icon has a handler, so the event
// climbs two levels to the panel.
TEST_F(Dispatch, EventsGoToTheNearestAncestorThatHandlesThem) {
  UiRect& panel = makeWidget(world, "Panel", canvas, {0, 0}, {300, 300});
  logOn(panel);
  UiRect& icon = makeWidget(world, "Icon", panel, {10, 10}, {50, 50});
  UiRect& label = makeWidget(world, "Label", icon, {0, 0}, {50, 50}, false);
  label.gameObject().addComponent<UiText>()->raycastTarget = true;
  input.pointerDown(0, {20, 20});  // on the label, inside the icon, inside the panel
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Panel:down"));
}

// Calls the hit test directly, with no input and no frame. The canvas named Back has the higher
// sort order, 5 against 0, so its overlay covers Front although it was created first.
TEST(PointerRaycast, TheTopMostActiveEnabledTargetWins) {
  World world;
  Canvas& back = makeCanvas(world, "Back", 5);
  Canvas& front = makeCanvas(world, "Front", 0);
  UiRect& a = makeWidget(world, "A", front, {0, 0}, {200, 200});
  UiRect& b = makeWidget(world, "B", front, {100, 0}, {200, 200});
  UiRect& bChild = makeWidget(world, "BChild", b, {0, 0}, {50, 50});
  // Hidden, Ghost and Off each cover the whole canvas and come after A and B. Any of them would
  // win at every point if its switch were ignored.
  UiRect& hidden = makeWidget(world, "Hidden", front, {0, 0}, {540, 960});
  hidden.gameObject().setActive(false);
  UiRect& ghost = makeWidget(world, "Ghost", front, {0, 0}, {540, 960});
  ghost.gameObject().getComponent<UiImage>()->raycastTarget = false;
  UiRect& off = makeWidget(world, "Off", front, {0, 0}, {540, 960});
  off.gameObject().getComponent<UiImage>()->setEnabled(false);
  UiRect& overlay = makeWidget(world, "Overlay", back, {100, 100}, {100, 100});
  Canvas& worldCanvas = makeCanvas(world, "World", 9);
  worldCanvas.renderMode = CanvasRenderMode::WorldSpace;
  // This widget contains all the tested points on the canvas with the highest order, 9, so the
  // cases also show that a world-space canvas is left out.
  makeWidget(world, "InTheWorld", worldCanvas, {-500, -500}, {2000, 2000});

  struct Case {
    Vec2 point;
    const UiRect* expected;
  };
  // B starts at x = 100 and its child sits in its lower-left corner, covering (100, 0) to (150,
  // 50). So (120, 20) lies in A, B and the child, while (170, 60) lies only in A and B.
  const std::vector<Case> cases = {
      {{50, 50}, &a},          // only A
      {{170, 60}, &b},         // the later sibling is on top
      {{120, 20}, &bChild},    // a child is on top of its parent
      {{150, 150}, &overlay},  // a higher sort order is on top of the other canvas
      {{500, 900}, nullptr},   // inactive, not a target, disabled, world space: no hit
  };
  for (const Case& c : cases) {
    GameObject* hit = PointerDispatcher::raycast(world, c.point);
    EXPECT_EQ(hit, c.expected ? &c.expected->gameObject() : nullptr)
        << c.point.x << "," << c.point.y << " hit " << (hit ? hit->name() : "nothing");
  }
  // Front goes from 0 to 6, above Back's 5, so at (150, 150) B now comes before the overlay.
  front.sortOrder = 6;
  EXPECT_EQ(PointerDispatcher::raycast(world, {150, 150}), &b.gameObject()) << "sort order decides first";
  front.setEnabled(false);
  EXPECT_EQ(PointerDispatcher::raycast(world, {50, 50}), nullptr) << "a disabled canvas takes no hits";
}

TEST_F(Dispatch, SwitchedOffItDeliversNothingAndReleasesHeldFingersOnce) {
  logOn(makeWidget(world, "Stick", canvas, {0, 0}, {540, 960}));
  input.pointerDown(0, {100, 100});
  frame();
  // A move of 100 pixels starts a drag, so switching off has both an up and an endDrag to deliver.
  input.pointerMove(0, {200, 100});
  frame();
  takeLog();
  dispatcher.setEnabled(false);
  EXPECT_THAT(takeLog(), ElementsAre("Stick:up", "Stick:endDrag")) << "released at once, no click";

  // While the dispatcher is off, finger 0 is lifted and finger 1 goes down. Neither may show up
  // later, when it is on again.
  input.pointerMove(0, {300, 100});
  input.pointerDown(1, {50, 50});
  frame();
  input.pointerUp(0, {300, 100});
  frame();
  EXPECT_THAT(takeLog(), IsEmpty());

  dispatcher.setEnabled(true);
  // A move of 100 pixels would start a drag if finger 1 had been taken up when the dispatcher came
  // back on.
  input.pointerMove(1, {150, 50});
  frame();
  input.pointerUp(1, {150, 50});
  frame();
  EXPECT_THAT(takeLog(), IsEmpty()) << "a finger that went down while off stays unheard";

  input.pointerDown(0, {10, 10});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Stick:down")) << "new fingers are heard again";
}

// The switch-off happens in the middle of a frame, between two handlers of the same click and
// before the second finger's turn. Both must be cut short, and the finger still held must be
// released.
TEST_F(Dispatch, SwitchingOffInsideAHandlerStopsTheRestAtOnce) {
  UiRect& button = makeWidget(world, "Button", canvas, {0, 0}, {100, 100});
  PointerLog& first = logOn(button);
  logOn(button);  // a second handler on the same object
  logOn(makeWidget(world, "Stick", canvas, {300, 0}, {200, 200}));
  input.pointerDown(0, {50, 50});  // first down, so first in every frame
  input.pointerDown(1, {350, 50});
  frame();
  // Puts the stick into a drag before the switch-off, so its release includes endDrag. The
  // button's finger stays still and can still click.
  input.pointerMove(1, {400, 50});
  frame();
  takeLog();
  // The hook runs after the event is recorded, so the first click is in the list before the
  // dispatcher goes off.
  first.after = [this](const std::string& kind) {
    if (kind == "click") dispatcher.setEnabled(false);
  };
  input.pointerUp(0, {50, 50});
  input.pointerMove(1, {450, 50});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Button:up", "Button:up", "Button:click", "Stick:up", "Stick:endDrag"))
      << "the second click and the stick's drag are dropped; the held stick is released";
  EXPECT_FALSE(dispatcher.enabled());
}

// The handler records the event before it throws, so both entries appear. Exactly one error is
// expected: the exception is logged once and does not reach the second handler or the test.
TEST_F(Dispatch, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  UiRect& button = makeWidget(world, "Button", canvas, {0, 0}, {100, 100});
  logOn(button).throwOnDown = true;
  logOn(button);
  LogCapture log;
  input.pointerDown(0, {50, 50});
  frame();
  EXPECT_THAT(takeLog(), ElementsAre("Button:down", "Button:down"));
  EXPECT_TRUE(log.contains("handler failed on purpose"));
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// One check at the end covers both presses. The first meets an inactive panel; the second hits the
// panel's image, but its only handler is disabled.
TEST_F(Dispatch, AHiddenPanelTakesNothingAndDisabledHandlersAreSkipped) {
  UiRect& panel = makeWidget(world, "Panel", canvas, {0, 0}, {200, 200});
  PointerLog& handler = logOn(panel);
  panel.gameObject().setActive(false);
  input.pointerDown(0, {50, 50});
  frame();
  // Lifts the finger while the panel is hidden, so that the same finger can press again below.
  input.pointerUp(0, {50, 50});
  frame();
  panel.gameObject().setActive(true);
  handler.setEnabled(false);
  input.pointerDown(0, {50, 50});
  frame();
  EXPECT_THAT(takeLog(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing
