/*
 * Counts the time since activation and, once the delay has passed, moves the object a share of its
 * remaining way each frame through step.
 */
#include "game/workshop/movers/GlideToPlace.h"

#include <algorithm>

#include "engine/core/World.h"

namespace workshop {

void GlideToPlace::update() {
  const float dt = static_cast<float>(world().time().deltaTime());
  activeFor_ += dt;
  step(activeFor_, dt);
}

void GlideToPlace::step(double sinceActive, float dt) {
  if (sinceActive >= kDelay) glideToPlace(dt);
}

engine::Vec3 GlideToPlace::inPlaceSpace(engine::Vec3 point) const {
  const engine::Transform* space = placeSpace.get();
  return space ? space->transformPoint(point) : point;
}

void GlideToPlace::glideToPlace(float dt) {
  const engine::Vec3 at = transform().position();
  // With newSpeed 2 and a frame of 0.02 s the share is 0.04; the clamp keeps a long frame from
  // overshooting.
  transform().setPosition(at + (inPlaceSpace(place()) - at) * std::clamp(newSpeed * dt, 0.0f, 1.0f));
}

}  // namespace workshop
