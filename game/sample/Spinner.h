#pragma once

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
};

}  // namespace Generic
