/*
 * Turns pointer callbacks into multicast events. Clicks, presses and releases raise a plain event
 * and then one carrying the pointer data. A drag step does the same and then goes through
 * DragDetector, which compares it with the previous position and raises a swipe, or tries a pinch
 * when no direction matched. onBeginDrag has to set the starting position first, or the first step
 * would be measured from an older point.
 */
#include "game/input/TouchScript.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Generic {

namespace {
constexpr float kSwipeDot = 0.906f;  // about 25 degrees either side of a direction
constexpr float kZoomScale = 0.01f;
}  // namespace

void TouchScript::Print(std::string_view value) const {
  if (debugEnable) engine::Log::info(value);
}

void TouchScript::onPointerClick(const engine::PointerEventData& event) {
  Print("Pointer Click");
  OnClick.raise();
  OnClick_eventData.raise(event);
}

void TouchScript::onPointerDown(const engine::PointerEventData& event) {
  Print("Pointer Down");
  OnMouseDown.raise();
  OnMouseDown_eventData.raise(event);
}

void TouchScript::onPointerUp(const engine::PointerEventData& event) {
  Print("Pointer Up");
  OnMouseUp.raise();
  OnMouseUp_eventData.raise(event);
}

void TouchScript::onBeginDrag(const engine::PointerEventData& event) { _firstPressPos = event.position; }

void TouchScript::onDrag(const engine::PointerEventData& event) {
  Print("Drag");
  // Raised on every drag step: the camera pans once per step.
  OnDragStart.raise();
  OnDragStart_eventData.raise(event);
  DragDetector(event);
}

void TouchScript::DragDetector(const engine::PointerEventData& eventData) {
  _secondPressPos = eventData.position;
  _currentSwipe = {_secondPressPos.x - _firstPressPos.x, _secondPressPos.y - _firstPressPos.y, 0};
  // The current position becomes the start of the next step, so swipes are judged step by step and
  // not from where the finger went down.
  _firstPressPos = _secondPressPos;
  const float length = glm::length(_currentSwipe);
  // A step without movement becomes the zero vector, which avoids dividing by zero and matches no
  // direction below.
  _currentSwipe = length > 0.00001f ? _currentSwipe / length : engine::Vec3(0);

  const engine::Vec2 step(_currentSwipe.x, _currentSwipe.y);
  // The first match wins, so the table's order matters. A step of (3, 4) has length 5 and becomes
  // (0.6, 0.8): it scores 0.8 with Up and 0.6 with Right, both too low, then 1.4 with UpRight.
  for (const Direction& direction : GetCardinalDirections) {
    if (glm::dot(step, direction.vector) <= kSwipeDot) continue;
    const std::string_view name = direction.name;
    if (name == "Up") {
      Print("Up!");
      OnUpSwipe.raise();
    } else if (name == "Down") {
      Print("Down!");
      OnDownSwipe.raise();
    } else if (name == "Left") {
      Print("Left");
      OnLeftSwipe.raise();
    } else if (name == "Right") {
      Print("Right");
      OnRightSwipe.raise();
    } else {
      // Diagonals are only logged; they raise no swipe event.
      Print(name);
    }
    return;
  }
  detectZoom();
}

void TouchScript::detectZoom() {
  const engine::Input& input = engine::Input::of(world());
  if (input.touchCount() != 2) return;
  const engine::Touch& a = input.touch(0);
  const engine::Touch& b = input.touch(1);
  const float current = glm::distance(a.position, b.position);
  // Taking each touch's delta off its position gives the earlier finger distance without keeping
  // state between calls. Fingers that go from 200 to 250 apart raise 0.5; fingers closing in raise
  // a negative value.
  const float previous = glm::distance(a.position - a.delta, b.position - b.delta);
  if (!OnZoom.empty()) OnZoom.raise((current - previous) * kZoomScale);
}

void TouchScript::onDestroy() {
  for (TouchEvent* event :
       {&OnClick, &OnMouseDown, &OnMouseUp, &OnDragStart, &OnDragEnd, &OnLeftSwipe, &OnRightSwipe})
    event->clear();
  for (TouchEventWithEventData* event : {&OnClick_eventData, &OnMouseDown_eventData, &OnMouseUp_eventData,
                                         &OnDragStart_eventData, &OnDragEnd_eventData})
    event->clear();
}

void TouchScript::describe(engine::TypeDescriber<TouchScript>& d) {
  d.field("debugEnable", &TouchScript::debugEnable)
      .method("UpSwipe", &TouchScript::UpSwipe)
      .method("DownSwipe", &TouchScript::DownSwipe)
      .method("LeftSwipe", &TouchScript::LeftSwipe)
      .method("RightSwipe", &TouchScript::RightSwipe)
      .method("ZoomDetected", &TouchScript::ZoomDetected);
}

WOOLWOOD_COMPONENT(TouchScript)

}  // namespace Generic
