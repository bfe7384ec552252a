/*
 * Moves the camera rig in two ways: by dragging, and by timed glides. TouchScript events feed the
 * drag: a press records where it began, and each drag step goes through panControl(), which shifts
 * cameraPosition and eases the rig after it. The glides end in moveRig(), which keeps the tween's
 * id in moveTween_ so that centre() can cancel it. Both the pan and centre() use the limits that
 * SetCurrentClampLimit() derives from the field of view, refreshed each update.
 */
#include "game/camera/DragCamera2D.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/input/TouchScript.h"

namespace Generic {

// touch_ and moveTween_ keep their defaults here, so a copy subscribes for itself in start() and
// its centre() does not cancel the original's move. The list is written by hand: a new field must
// be added to it, or copies get the default.
DragCamera2D::DragCamera2D(const DragCamera2D& other)
    : GenericSingletonClass<DragCamera2D>(other),
      cam(other.cam),
      dragEnabled(other.dragEnabled),
      dragSpeed(other.dragSpeed),
      distance(other.distance),
      maxFov(other.maxFov),
      minFov(other.minFov),
      min_xLimit(other.min_xLimit),
      max_xLimit(other.max_xLimit),
      min_xLimit_AtMaxFOV(other.min_xLimit_AtMaxFOV),
      max_xLimit_AtMaxFOV(other.max_xLimit_AtMaxFOV),
      min_xLimit_AtMinFOV(other.min_xLimit_AtMinFOV),
      max_xLimit_AtMinFOV(other.max_xLimit_AtMinFOV),
      min_yLimit(other.min_yLimit),
      max_yLimit(other.max_yLimit),
      min_yLimit_AtMaxFOV(other.min_yLimit_AtMaxFOV),
      max_yLimit_AtMaxFOV(other.max_yLimit_AtMaxFOV),
      min_yLimit_AtMinFOV(other.min_yLimit_AtMinFOV),
      max_yLimit_AtMinFOV(other.max_yLimit_AtMinFOV),
      startPosition(other.startPosition),
      cameraPosition(other.cameraPosition),
      cameraRotation(other.cameraRotation),
      mouselastPosition(other.mouselastPosition) {}

void DragCamera2D::start() {
  // Replaces whatever distance held before. It is the offset MoveCameraForCenter() adds: an object
  // at (5, 0, 5) is aimed at with (35, 0, 15) before the limits apply.
  distance = engine::Vec3(30.0f, 0.0f, 10.0f);
  if (!cam) cam = engine::Camera::main(world());
  cameraPosition = transform().localPosition();
  if (maxFov == minFov)
    engine::Log::error("DragCamera2D on " + gameObject().name() +
                       ": minFov and maxFov are equal, the pan limits stay where they are");
  TouchScript* touch = TouchScript::Instance();
  // Without a TouchScript there is no dragging, but the limits and the glides still work, and the
  // empty touch_ makes onDestroy() return early.
  if (!touch) return;
  touch_ = touch;
  touch->OnMouseDown.subscribe(this, &DragCamera2D::MouseDownDetected);
  touch->OnMouseUp.subscribe(this, &DragCamera2D::MouseUpDetected);
  touch->OnDragStart.subscribe(this, &DragCamera2D::DragStartDetected);
}

void DragCamera2D::onDestroy() {
  if (!touch_) return;
  touch_->OnMouseDown.unsubscribe(this, &DragCamera2D::MouseDownDetected);
  touch_->OnMouseUp.unsubscribe(this, &DragCamera2D::MouseUpDetected);
  touch_->OnDragStart.unsubscribe(this, &DragCamera2D::DragStartDetected);
}

void DragCamera2D::update() { SetCurrentClampLimit(); }

engine::Vec3 DragCamera2D::pointer() const {
  const engine::Vec2 at = engine::Input::of(world()).pointerPosition();
  return {at.x, at.y, 0.0f};
}

void DragCamera2D::MouseDownDetected() {
  startPosition = pointer();
  // A glide may have moved the rig since the last pan; without this the next drag would pull it
  // back towards the old target.
  cameraPosition = transform().localPosition();
  mouselastPosition = pointer();
}

void DragCamera2D::MouseUpDetected() { mouselastPosition = pointer(); }

// With a second finger down the step is skipped, which leaves the gesture to a pinch.
void DragCamera2D::DragStartDetected() {
  if (dragEnabled && engine::Input::of(world()).touchCount() == 1) panControl();
}

void DragCamera2D::panControl() {
  const engine::Vec3 at = pointer();
  // Until the first press or release mouselastPosition holds -9999, and a step measured from there
  // would be a huge jump.
  const bool armed = mouselastPosition.x > 0.0f;
  const bool inDeadZone = std::abs(at.x - startPosition.x) <= kDeadZonePixels &&
                          std::abs(at.y - startPosition.y) <= kDeadZonePixels;
  if (armed && !inDeadZone) {
    // Both axes are scaled by the width, so a pan feels the same either way on a tall screen.
    const float width = engine::Input::of(world()).screenSize().x;
    // For example, 108 pixels to the right on a screen 1080 wide, at dragSpeed -0.06, gives -0.06
    // * 0.1 * 10 = -0.06 units.
    const float vx = dragSpeed * ((at.x - mouselastPosition.x) / width) * 10.0f;
    const float vz = dragSpeed * ((at.y - mouselastPosition.y) / width) * 10.0f;
    const engine::Vec3 v = engine::Quat(glm::radians(cameraRotation)) * engine::Vec3(vx, 0.0f, vz);
    cameraPosition.x = std::clamp(cameraPosition.x + v.x, min_xLimit, max_xLimit);
    // A cameraRotation about y alone leaves v.y at 0; a tilt can change the height too, which has
    // no limit.
    cameraPosition.y += v.y;
    cameraPosition.z = std::clamp(cameraPosition.z + v.z, min_yLimit, max_yLimit);
    // At 0.02 s a frame this covers a tenth of the remaining way; from 0.2 s up it is held at 1,
    // so a slow frame cannot overshoot the target.
    const float k = std::clamp(static_cast<float>(world().time().deltaTime()) * 5.0f, 0.0f, 1.0f);
    const engine::Vec3 local = transform().localPosition();
    transform().setLocalPosition(local + (cameraPosition - local) * k);
  }
  // Also updated inside the dead zone, so the travel spent there is dropped instead of arriving as
  // one jump on leaving it.
  mouselastPosition = at;
}

void DragCamera2D::SetCurrentClampLimit() {
  if (!cam || maxFov == minFov) return;
  // Not clamped: beyond the range the limits go on along the same line.
  const float t = (cam->fieldOfView - minFov) / (maxFov - minFov);
  // With fields of view 20 to 60 and the camera at 30, t is 0.25: a lower limit of -10 at minFov
  // and -2 at maxFov gives -8. The designer values must keep each minimum at or below its maximum,
  // as std::clamp requires.
  min_xLimit = min_xLimit_AtMinFOV + t * (min_xLimit_AtMaxFOV - min_xLimit_AtMinFOV);
  max_xLimit = max_xLimit_AtMinFOV - t * (max_xLimit_AtMinFOV - max_xLimit_AtMaxFOV);
  min_yLimit = min_yLimit_AtMinFOV + t * (min_yLimit_AtMaxFOV - min_yLimit_AtMinFOV);
  max_yLimit = max_yLimit_AtMinFOV - t * (max_yLimit_AtMinFOV - max_yLimit_AtMaxFOV);
}

void DragCamera2D::moveRig(engine::Vec3 to, double seconds, Callback done) {
  engine::TweenHandle move = engine::TweenSystem::of(world()).move(transform(), to, seconds);
  if (done) move.onComplete(std::move(done));
  moveTween_ = move.id();
}

// Cancels the last recorded glide first, so that two do not drive the rig at once, and refreshes
// the limits because the field of view may have changed since the last update. An axis whose clamp
// flag is false may end outside the limits.
void DragCamera2D::centre(engine::Vec3 objPosi, engine::Vec3 offset, Callback callBack, float time,
                          bool clampZ, bool clampX) {
  engine::TweenSystem::of(world()).cancel(moveTween_);
  SetCurrentClampLimit();
  float x = objPosi.x + offset.x;
  if (clampX) x = std::clamp(x, min_xLimit, max_xLimit);
  float z = objPosi.z + offset.z;
  if (clampZ) z = std::clamp(z, min_yLimit, max_yLimit);
  moveRig({x, CAMERA_Y_POSITION, z}, time, std::move(callBack));
}

void DragCamera2D::MoveCameraForCenter(engine::Vec3 objPosi, Callback callBack, float time,
                                       bool isNeedToChangeZ, bool isNeedToChangeX) {
  centre(objPosi, distance, std::move(callBack), time, isNeedToChangeZ, isNeedToChangeX);
}

void DragCamera2D::MoveCameraForCenterWithoutOffset(engine::Vec3 objPosi, Callback callBack, float time,
                                                    bool isNeedToChangeZ, bool isNeedToChangeX) {
  centre(objPosi, engine::Vec3(0.0f), std::move(callBack), time, isNeedToChangeZ, isNeedToChangeX);
}

void DragCamera2D::MoveCameraToPosition(engine::Vec3 pos, Callback action) {
  moveRig(pos, kToPositionSeconds, std::move(action));
}

// Keeps the rig's x and takes z from the lower limit set for maxFov, whatever the present field of
// view.
void DragCamera2D::DoReset() {
  const engine::Vec3 at = transform().position();
  moveRig({at.x, 0.0f, min_yLimit_AtMaxFOV}, kResetSeconds, nullptr);
}

// The four current limits and distance are not listed: SetCurrentClampLimit() and start()
// overwrite them.
void DragCamera2D::describe(engine::TypeDescriber<DragCamera2D>& d) {
  d.field("cam", &DragCamera2D::cam)
      .field("dragEnabled", &DragCamera2D::dragEnabled)
      .field("dragSpeed", &DragCamera2D::dragSpeed)
      .field("maxFov", &DragCamera2D::maxFov)
      .field("minFov", &DragCamera2D::minFov)
      .field("min_xLimit_AtMaxFOV", &DragCamera2D::min_xLimit_AtMaxFOV)
      .field("max_xLimit_AtMaxFOV", &DragCamera2D::max_xLimit_AtMaxFOV)
      .field("min_xLimit_AtMinFOV", &DragCamera2D::min_xLimit_AtMinFOV)
      .field("max_xLimit_AtMinFOV", &DragCamera2D::max_xLimit_AtMinFOV)
      .field("min_yLimit_AtMaxFOV", &DragCamera2D::min_yLimit_AtMaxFOV)
      .field("max_yLimit_AtMaxFOV", &DragCamera2D::max_yLimit_AtMaxFOV)
      .field("min_yLimit_AtMinFOV", &DragCamera2D::min_yLimit_AtMinFOV)
      .field("max_yLimit_AtMinFOV", &DragCamera2D::max_yLimit_AtMinFOV)
      .field("cameraRotation", &DragCamera2D::cameraRotation)
      .method("DoReset", &DragCamera2D::DoReset);
}

WOOLWOOD_COMPONENT(DragCamera2D)

}  // namespace Generic
