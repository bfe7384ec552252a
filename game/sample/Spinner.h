#pragma once

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Turns its object steadily about an axis: the sample scene's sign of life.
class Spinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90.0f;
  engine::Vec3 axis{0, 1, 0};

  static void describe(engine::TypeDescriber<Spinner>& d) {
    d.field("degreesPerSecond", &Spinner::degreesPerSecond).field("axis", &Spinner::axis);
  }

 protected:
  void update() override;

 private:
  engine::Quat step_ = engine::identityRotation();  // the turn of a frame of stepAngle_ about stepAxis_
  float stepAngle_ = std::numeric_limits<float>::quiet_NaN();  // none worked out yet
  engine::Vec3 stepAxis_{0.0f};
};

}  // namespace Generic
