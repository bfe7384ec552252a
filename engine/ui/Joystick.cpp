/*
 * Turns one finger's position into a two-axis value and moves the knob to match. onPointerDown()
 * claims the finger and fixes the centre, later drags go through follow(), and release() puts
 * everything back; held_ and pointerId_ decide which events count. follow() and release() both end
 * in writeVirtualAxes(), so the input model hears of each change. awake() has to run before the
 * first press, because release() restores the positions it stored.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiRect.h"

namespace engine {

WOOLWOOD_COMPONENT(Joystick)

namespace {

Vec2 intoUnitDisc(Vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

}  // namespace

// The held state and rest positions are left out of this list and so take their defaults. A new
// designer field has to be added here, or copies lose its value.
Joystick::Joystick(const Joystick& other)
    : Component(other),
      IRaycastTarget(other),
      IPointerDownHandler(other),
      IDragHandler(other),
      IPointerUpHandler(other),
      background(other.background),
      handle(other.handle),
      radius(other.radius),
      floating(other.floating),
      raycastTarget(other.raycastTarget),
      horizontalAxis(other.horizontalAxis),
      verticalAxis(other.verticalAxis) {}

void Joystick::describe(TypeDescriber<Joystick>& d) {
  d.field("background", &Joystick::background)
      .field("handle", &Joystick::handle)
      .field("radius", &Joystick::radius)
      .field("floating", &Joystick::floating)
      .field("raycastTarget", &Joystick::raycastTarget)
      .field("horizontalAxis", &Joystick::horizontalAxis)
      .field("verticalAxis", &Joystick::verticalAxis);
}

void Joystick::awake() {
  if (UiRect* b = background.get()) {
    backgroundRest_ = b->anchoredPosition;
    if (floating) b->gameObject().setActive(false);
  }
  if (UiRect* h = handle.get()) handleRest_ = h->anchoredPosition;
}

Vec2 Joystick::direction() const {
  if (held_) return value_;
  return keyboardDirection();
}

Vec2 Joystick::keyboardDirection() const {
  if (!isActiveAndEnabled()) return Vec2(0.0f);
  const World& w = world();
  const Input* input = w.system<Input>();
  const PointerDispatcher* dispatcher = w.system<PointerDispatcher>();
  // A world without a dispatcher still reads the keyboard; only one that is switched off silences
  // it.
  if (!input || (dispatcher && !dispatcher->enabled())) return Vec2(0.0f);
  return intoUnitDisc({input->keyboardAxis("Horizontal"), input->keyboardAxis("Vertical")});
}

void Joystick::onPointerDown(const PointerEventData& event) {
  if (held_) return;  // one finger at a time
  held_ = true;
  pointerId_ = event.pointerId;
  UiRect* b = background.get();
  if (floating && b) {
    b->moveToScreenPoint(event.position);
    b->gameObject().setActive(true);
  }
  // Read after the move above, so that a floating stick measures from the background's new place.
  if (b)
    centre_ = b->screenPivot();
  else if (const UiRect* area = gameObject().getComponent<UiRect>())
    centre_ = floating ? event.position : area->screenRect().center();
  else
    centre_ = event.position;
  follow(event.position);
}

void Joystick::onDrag(const PointerEventData& event) {
  if (held_ && event.pointerId == pointerId_) follow(event.position);
}

void Joystick::onPointerUp(const PointerEventData& event) {
  if (held_ && event.pointerId == pointerId_) release();
}

void Joystick::follow(Vec2 screenPosition) {
  const float reach = radius * pixelsPerUnit();
  // With radius 75 and 2 pixels per unit the reach is 150: a finger 300 pixels right of the centre
  // gives (2, 0), cut to (1, 0), and the knob stops 150 pixels out. A zero reach reads as no
  // direction and avoids the division.
  value_ = reach > 0.0f ? intoUnitDisc((screenPosition - centre_) / reach) : Vec2(0.0f);
  if (UiRect* h = handle.get()) h->moveToScreenPoint(centre_ + value_ * reach);
  writeVirtualAxes();
}

void Joystick::release() {
  // onDisable() also comes here with no finger down; returning early keeps it from writing zeros
  // to the virtual axes.
  if (!held_) return;
  held_ = false;
  value_ = Vec2(0.0f);
  if (UiRect* h = handle.get()) h->anchoredPosition = handleRest_;
  if (UiRect* b = background.get()) {
    b->anchoredPosition = backgroundRest_;
    if (floating) b->gameObject().setActive(false);
  }
  writeVirtualAxes();
}

float Joystick::pixelsPerUnit() const {
  if (const UiRect* area = gameObject().getComponent<UiRect>()) return area->frame().scale.x;
  return 1.0f;
}

void Joystick::writeVirtualAxes() const {
  Input* input = world().system<Input>();
  if (!input) return;
  if (!horizontalAxis.empty()) input->setVirtualAxis(horizontalAxis, value_.x);
  if (!verticalAxis.empty()) input->setVirtualAxis(verticalAxis, value_.y);
}

}  // namespace engine
