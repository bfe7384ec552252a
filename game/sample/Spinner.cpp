#include "game/sample/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Generic {

void Spinner::update() {
  const float angle = glm::radians(degreesPerSecond * static_cast<float>(world().time().deltaTime()));
  // Frames mostly last as long as the one before: the turn of a frame is worked out again only
  // when its angle or axis changes.
  if (angle != stepAngle_ || axis != stepAxis_) {
    step_ = glm::angleAxis(angle, glm::normalize(axis));
    stepAngle_ = angle;
    stepAxis_ = axis;
  }
  engine::Transform& t = transform();
  t.setLocalRotation(step_ * t.localRotation());
}

WOOLWOOD_COMPONENT(Spinner)

}  // namespace Generic
