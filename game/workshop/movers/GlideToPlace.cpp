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

void GlideToPlace::glideToPlace(float dt) {
  const engine::Vec3 at = transform().position();
  transform().setPosition(at + (place() - at) * std::clamp(newSpeed * dt, 0.0f, 1.0f));
}

}  // namespace workshop
