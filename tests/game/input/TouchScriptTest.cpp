/*
 * Calls a touch area's pointer handlers directly and compares the events it raises, in order, with
 * the expected names. A listener subscribed in the fixture appends a word to one list per event,
 * so both a missing event and a wrong order show up. Only the pinch test also feeds the input
 * system, because its zoom depends on how many fingers are down and how far they moved in the
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/input/TouchScript.h"

namespace Generic {
namespace {

// Counts what a touch area raises; unsubscribes itself from clicks on the first one when asked.
class Listener {
 public:
  std::vector<std::string> heard;
  TouchScript* touch = nullptr;
  bool onceOnly = false;
  void click() {
    heard.push_back("click");
    // Removes the handler while the event is still calling it, so the event has to cope with its
    // list changing under it.
    if (onceOnly) touch->OnClick.unsubscribe(this, &Listener::click);
  }
  void clickData(const engine::PointerEventData&) { heard.push_back("clickData"); }
  void dragStart() { heard.push_back("dragStart"); }
  void up() { heard.push_back("up"); }
  void down() { heard.push_back("down"); }
  void left() { heard.push_back("left"); }
  void right() { heard.push_back("right"); }
  void zoom(float amount) { heard.push_back("zoom " + std::to_string(amount)); }
};

class Touches : public ::testing::Test {
 protected:
  void SetUp() override {
    touch = world.createObject("TouchArea").addComponent<TouchScript>();
    listener.touch = touch;
    touch->OnClick.subscribe(&listener, &Listener::click);
    touch->OnClick_eventData.subscribe(&listener, &Listener::clickData);
    touch->OnDragStart.subscribe(&listener, &Listener::dragStart);
    touch->OnUpSwipe.subscribe(&listener, &Listener::up);
    touch->OnDownSwipe.subscribe(&listener, &Listener::down);
    touch->OnLeftSwipe.subscribe(&listener, &Listener::left);
    touch->OnRightSwipe.subscribe(&listener, &Listener::right);
  }
  // A begin and a single drag; the direction comes from the change of position between the two, so
  // equal points make a still drag.
  void dragStep(engine::Vec2 from, engine::Vec2 to) {
    engine::PointerEventData event;
    event.position = from;
    touch->onBeginDrag(event);
    event.position = to;
    touch->onDrag(event);
  }

  engine::World world;
  TouchScript* touch = nullptr;
  Listener listener;
};

TEST_F(Touches, DragStepsAreClassifiedIntoEightDirections) {
  struct Case {
    engine::Vec2 step;
    const char* raised;  // nullptr: a diagonal, logged only
    const char* logged;
  };
  const float c30 = std::cos(glm::radians(30.0f)), s30 = std::sin(glm::radians(30.0f));
  // Straight steps stray at most about 9.5 degrees from an axis, as (12, -2) does, while diagonals
  // are at least 30 degrees off, as the unit vector is. Lengths run from 1 to 40 pixels, so the
  // angle decides and not the distance.
  const Case cases[] = {
      {{0, 40}, "up", "Up!"},       {{0, -5}, "down", "Down!"},       {{-9, 1}, "left", "Left"},
      {{12, -2}, "right", "Right"}, {{c30, s30}, nullptr, "UpRight"}, {{3, 3}, nullptr, "UpRight"},
      {{-3, 4}, nullptr, "UpLeft"}, {{-4, -3}, nullptr, "DownLeft"},  {{5, -4}, nullptr, "DownRight"},
  };
  touch->debugEnable = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    engine::LogCapture log;
    listener.heard.clear();
    dragStep({100, 100}, engine::Vec2(100, 100) + c.step);
    std::vector<std::string> expected{"dragStart"};
    if (c.raised) expected.push_back(c.raised);
    EXPECT_EQ(listener.heard, expected) << "the drag step is raised before its direction";
    EXPECT_TRUE(log.contains(c.logged));
  }
}

TEST_F(Touches, WithoutTheDebugSwitchNothingIsLoggedAndEventsStillRaise) {
  engine::LogCapture log;
  dragStep({0, 0}, {0, 50});
  EXPECT_TRUE(log.lines().empty());
  EXPECT_THAT(listener.heard, ::testing::ElementsAre("dragStart", "up"));
}

TEST_F(Touches, AClickHandlerThatUnsubscribesItselfRunsOnce) {
  listener.onceOnly = true;
  // The first click raises both events, click before clickData; the second finds only the
  // clickData handler left.
  touch->onPointerClick({});
  touch->onPointerClick({});
  EXPECT_THAT(listener.heard, ::testing::ElementsAre("click", "clickData", "clickData"));
}

TEST_F(Touches, AStillDragWithTwoFingersIsAPinch) {
  touch->OnZoom.subscribe(&listener, &Listener::zoom);
  engine::Input& input = engine::Input::of(world);
  input.pointerDown(0, {100, 100});
  input.pointerDown(1, {200, 100});
  // This frame registers both fingers, so that the move below counts as a change within the next
  // frame.
  world.step(1.0 / 60);
  input.pointerMove(1, {220, 100});  // the fingers spread by 20 pixels this frame
  world.step(1.0 / 60);
  ASSERT_EQ(input.touchCount(), 2);
  listener.heard.clear();
  // The gap grew from 100 to 120 pixels, and those 20 pixels arrive as 0.2, a hundredth per pixel.
  dragStep({100, 100}, {100, 100});
  EXPECT_THAT(listener.heard, ::testing::ElementsAre("dragStart", "zoom 0.200000"));

  input.pointerUp(1, {220, 100});
  // Two frames pass before the drag, so the lifted finger is no longer counted as a touch.
  world.step(1.0 / 60);
  world.step(1.0 / 60);
  listener.heard.clear();
  dragStep({100, 100}, {100, 100});
  EXPECT_THAT(listener.heard, ::testing::ElementsAre("dragStart")) << "one finger: no zoom";
}

}  // namespace
}  // namespace Generic
