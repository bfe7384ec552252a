/*
 * Turns the changing distance between two fingers into a field of view: nMouseDown() measures it
 * and zoom() applies it to _cam. Both update() and TouchScript's press event lead there, so the
 * pinch works from update() even without a TouchScript. onDestroy() takes back the subscription
 * made in start().
 */
#include "game/camera/PanZoom.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/input/TouchScript.h"

namespace Generic {

PanZoom::PanZoom(const PanZoom& other)
    : engine::Behaviour(other),
      _cam(other._cam),
      zoomOutMin(other.zoomOutMin),
      zoomOutMax(other.zoomOutMax),
      ZoomSpeed(other.ZoomSpeed),
      moveSpeed(other.moveSpeed) {}

void PanZoom::start() {
  TouchScript* touch = TouchScript::Instance();
  if (!touch) return;
  touch_ = touch;
  touch->OnMouseDown.subscribe(this, &PanZoom::nMouseDown);
}

void PanZoom::onDestroy() {
  if (touch_) touch_->OnMouseDown.unsubscribe(this, &PanZoom::nMouseDown);
}

void PanZoom::nMouseDown() {
  const engine::Input& input = engine::Input::of(world());
  if (input.touchCount() != 2) return;
  const engine::Touch& a = input.touch(0);
  const engine::Touch& b = input.touch(1);
  const float now = glm::distance(a.position, b.position);
  // Taking each touch's delta off its position gives the previous spread: going from 250 to 300
  // pixels at ZoomSpeed 1 narrows the view by 50 * 0.01 = 0.5 degrees.
  const float before = glm::distance(a.position - a.delta, b.position - b.delta);
  zoom((now - before) * kSpreadScale * ZoomSpeed);
}

void PanZoom::zoom(float increment) {
  if (!_cam) return;
  // An increment of 0 takes this branch too, so two still fingers keep the drift going; closing
  // fingers only widen the view.
  if (increment >= 0.0f) {
    const engine::Input& input = engine::Input::of(world());
    const engine::Vec2 v = input.pointerPosition() / input.screenSize();
    const float step = static_cast<float>(world().time().deltaTime()) * moveSpeed;
    _cam->transform().translate(engine::Vec3(v.x * step, v.y * step, 0.0f), true);
  }
  _cam->fieldOfView = std::clamp(_cam->fieldOfView - increment, zoomOutMin, zoomOutMax);
}

void PanZoom::describe(engine::TypeDescriber<PanZoom>& d) {
  d.field("_cam", &PanZoom::_cam)
      .field("zoomOutMin", &PanZoom::zoomOutMin)
      .field("zoomOutMax", &PanZoom::zoomOutMax)
      .field("ZoomSpeed", &PanZoom::ZoomSpeed)
      .field("moveSpeed", &PanZoom::moveSpeed);
}

WOOLWOOD_COMPONENT(PanZoom)

}  // namespace Generic
