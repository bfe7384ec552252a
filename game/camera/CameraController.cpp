#include "game/camera/CameraController.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Generic {

void CameraController::start() {
  myTrans = &transform();
  if (target) offset = transform().position() - target->position();
  IsFollow = true;
  SetStartPosition();
}

void CameraController::SetStartPosition() {
  engine::TweenSystem::of(world()).move(transform(), DefaultPos, kStartSeconds).ease(engine::Ease::Linear);
}

void CameraController::lateUpdate() {
  if (!IsFollow || !target) return;
  const engine::Vec3 at = target->position();
  // Both ground axes keep their offset (a camera looking along x sits behind on x), the height is
  // the offset's own.
  transform().setPosition({at.x + offset.x, offset.y, at.z + offset.z});
}

void CameraController::describe(engine::TypeDescriber<CameraController>& d) {
  d.field("target", &CameraController::target)
      .field("DefaultPos", &CameraController::DefaultPos)
      .field("IsFollow", &CameraController::IsFollow)
      .method("SetStartPosition", &CameraController::SetStartPosition)
      .method("OnCom", &CameraController::OnCom);
}

WOOLWOOD_COMPONENT(CameraController)

}  // namespace Generic
