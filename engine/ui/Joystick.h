#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/IRaycastTarget.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class UiRect;

// The on-screen stick, on an object whose UiRect is its touch area (hit even where nothing is
// drawn, while raycastTarget is on).
//
// Floating (the default): when a finger goes down in the touch area, the `background` rectangle
// (a child) is shown with its pivot where the finger landed; dragging moves the `handle` knob (a
// child of the background) with the finger, held within `radius` canvas units of that centre. A
// fixed stick keeps its background where it was laid out and measures from there. The axes are
// the knob's offset divided by the radius: the point lies in the unit disc, so each axis is in
// [-1, 1]. Lifting the finger, hiding or disabling the stick, or switching the pointer dispatcher
// off releases it: both axes read exactly 0, the knob goes back to its place, and a floating
// stick hides its background.
//
// How the renderer tells an idle floating stick: its background object is inactive (activeSelf
// false), so neither it nor the knob below it is drawn; held() says the same.
//
// While a finger holds it, the stick also writes its axes to the input model's virtual axes named
// horizontalAxis and verticalAxis (0 on release). With no finger on it, horizontal()/vertical()
// read the keyboard axes (arrows, WASD) of the input model, diagonals brought into the unit disc,
// as long as the stick is active and the dispatcher is on.
class Joystick final : public Component,
                       public IRaycastTarget,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
 public:
  Ref<UiRect> background;
  Ref<UiRect> handle;
  float radius = 75.0f;
  bool floating = true;
  bool raycastTarget = true;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  Joystick() = default;
  // A copy takes the designer values and starts released.
  Joystick(const Joystick& other);

  static void describe(TypeDescriber<Joystick>& d);

  float horizontal() const { return direction().x; }
  float vertical() const { return direction().y; }
  // Both axes: the finger's if one holds the stick, else the keyboard's.
  Vec2 direction() const;
  bool held() const { return held_; }
  // The finger holding it (meaningful while held).
  int pointerId() const { return pointerId_; }
  // Lets go as if the finger were lifted.
  void release();

  bool isRaycastTarget() const override { return raycastTarget; }
  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;

 protected:
  void awake() override;
  void onDisable() override { release(); }

 private:
  void follow(Vec2 screenPosition);
  // Screen pixels per canvas unit at the stick.
  float pixelsPerUnit() const;
  void writeVirtualAxes() const;
  Vec2 keyboardDirection() const;

  bool held_ = false;
  int pointerId_ = 0;
  Vec2 centre_{0.0f};  // screen pixels
  Vec2 value_{0.0f};
  Vec2 backgroundRest_{0.0f};
  Vec2 handleRest_{0.0f};
};

}  // namespace engine
