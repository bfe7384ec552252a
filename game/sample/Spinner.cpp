/*
 * Adds a small turn each frame, scaled by frame time so the speed does not depend on the frame
 * rate: at 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
 */
#include "game/sample/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Generic {

void Spinner::update() {
  const float angle = glm::radians(degreesPerSecond * static_cast<float>(world().time().deltaTime()));
  engine::Transform& t = transform();
  // The new turn multiplies from the left, so axis is read in the parent's space; it must not be
  // zero, which has no direction to normalize.
  t.setLocalRotation(glm::angleAxis(angle, glm::normalize(axis)) * t.localRotation());
}

WOOLWOOD_COMPONENT(Spinner)

}  // namespace Generic
