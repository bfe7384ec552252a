/*
 * Derives the scale from the world clock alone and keeps no state, so instances with equal
 * settings pulse in step.
 */
#include "game/interface/ScaleAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Generic {

void ScaleAnimation::update() {
  const double cycles = world().time().time() * speed;
  // The fraction of the current cycle: speed 2 at 1.75 s gives 3.5 cycles, so t is 0.5.
  const float t = std::clamp(static_cast<float>(cycles - std::floor(cycles)), 0.0f, 1.0f);
  transform().setLocalScale(engine::Vec3(scaleMin + t * (scaleMax - scaleMin)));
}

void ScaleAnimation::describe(engine::TypeDescriber<ScaleAnimation>& d) {
  d.field("scaleMin", &ScaleAnimation::scaleMin)
      .field("scaleMax", &ScaleAnimation::scaleMax)
      .field("speed", &ScaleAnimation::speed);
}

WOOLWOOD_COMPONENT(ScaleAnimation)

}  // namespace Generic
