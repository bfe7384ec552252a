/*
 * Looks the main camera up once in start() and faces it in each late update; without one the
 * object keeps its rotation.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Generic {

void LookAtCamera::start() { cam = engine::Camera::main(world()); }

void LookAtCamera::lateUpdate() {
  if (cam) transform().lookAt(cam->transform().position(), engine::Vec3(0.0f, 1.0f, 0.0f));
}

void LookAtCamera::describe(engine::TypeDescriber<LookAtCamera>&) {}

WOOLWOOD_COMPONENT(LookAtCamera)

}  // namespace Generic
