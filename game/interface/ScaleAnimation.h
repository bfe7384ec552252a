#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// A pulse: the element's scale grows linearly from scaleMin to scaleMax every 1/speed seconds of
// game time, then snaps back.
class ScaleAnimation : public engine::Behaviour {
 public:
  float scaleMin = 0.0f;
  float scaleMax = 0.0f;
  float speed = 1.0f;

  static void describe(engine::TypeDescriber<ScaleAnimation>& d);

 protected:
  void update() override;
};

}  // namespace Generic
