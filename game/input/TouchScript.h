/*
 * Declares the events that game code subscribes to and the small state a drag carries from one
 * step to the next. The pointer handlers feed the events from real touches, while UpSwipe,
 * DownSwipe, LeftSwipe, RightSwipe and ZoomDetected raise the same events directly, with no
 * gesture behind them.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/Generic/Multicast.h"

namespace Generic {

using TouchEvent = Multicast<>;
using TouchEventWithEventData = Multicast<const engine::PointerEventData&>;
using TouchEventForZoom = Multicast<float>;

// Where screen touches on its interface element become game events: clicks, presses, drags,
// eight swipe directions and a two-finger pinch.
class TouchScript : public GenericSingletonClass<TouchScript>,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  // DragDetector picks the event by comparing the name with fixed strings, so renaming an entry
  // here also changes which event it raises.
  struct Direction {
    const char* name;
    engine::Vec2 vector;
  };
  // Straight directions first; the diagonals are deliberately not normalised.
  static constexpr std::array<Direction, 8> GetCardinalDirections{{{"Up", {0, 1}},
                                                                   {"Down", {0, -1}},
                                                                   {"Right", {1, 0}},
                                                                   {"Left", {-1, 0}},
                                                                   {"UpRight", {1, 1}},
                                                                   {"UpLeft", {-1, 1}},
                                                                   {"DownRight", {1, -1}},
                                                                   {"DownLeft", {-1, -1}}}};

  // Print stays silent unless this is set; the events are raised either way.
  bool debugEnable = false;
  // Where the next drag step is measured from: set when a drag begins, then moved along after each
  // step.
  engine::Vec2 _firstPressPos{0};
  engine::Vec2 _secondPressPos{0};
  // Direction of the latest drag step with length 1 and z 0, or all zero when the pointer did not
  // move.
  engine::Vec3 _currentSwipe{0};

  TouchEvent OnClick, OnMouseDown, OnMouseUp, OnDragStart, OnDragEnd, OnLeftSwipe, OnRightSwipe, OnUpSwipe,
      OnDownSwipe;
  // The pointer data comes by const reference, so a subscriber should copy whatever it needs after
  // the call returns.
  TouchEventWithEventData OnClick_eventData, OnMouseDown_eventData, OnMouseUp_eventData,
      OnDragStart_eventData, OnDragEnd_eventData;
  // Carries the change in finger distance times 0.01 when a pinch raises it: positive when the
  // fingers spread, negative when they close.
  TouchEventForZoom OnZoom;

  // Has to be spelled out, because declaring the copy constructor below stops the compiler from
  // supplying a default one.
  TouchScript() = default;
  // A copy keeps the designer switch, not the subscribers.
  TouchScript(const TouchScript& other)
      : GenericSingletonClass<TouchScript>(other), debugEnable(other.debugEnable) {}

  void Print(std::string_view value) const;
  // Handles one drag step and overwrites the three position fields above, so calling it twice with
  // the same event makes the second call see no movement.
  void DragDetector(const engine::PointerEventData& eventData);
  void UpSwipe() { OnUpSwipe.raise(); }
  void DownSwipe() { OnDownSwipe.raise(); }
  void LeftSwipe() { OnLeftSwipe.raise(); }
  void RightSwipe() { OnRightSwipe.raise(); }
  // The value is passed on as given, without the scaling that detectZoom applies.
  void ZoomDetected(float zoomValue) { OnZoom.raise(zoomValue); }

  void onPointerClick(const engine::PointerEventData& event) override;
  void onPointerDown(const engine::PointerEventData& event) override;
  void onPointerUp(const engine::PointerEventData& event) override;
  void onBeginDrag(const engine::PointerEventData& event) override;
  void onDrag(const engine::PointerEventData& event) override;
  void onEndDrag(const engine::PointerEventData&) override {}

  static void describe(engine::TypeDescriber<TouchScript>& d);

 protected:
  void onDestroy() override;

 private:
  void detectZoom();
};

}  // namespace Generic
