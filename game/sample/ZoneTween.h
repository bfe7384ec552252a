#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// A trigger zone that, when something walks in, grows a target object with a bouncing tween.
class ZoneTween : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 grownScale{2, 2, 2};
  float seconds = 1.0f;
  int entries = 0;

  static void describe(engine::TypeDescriber<ZoneTween>& d) {
    d.field("target", &ZoneTween::target)
        .field("grownScale", &ZoneTween::grownScale)
        .field("seconds", &ZoneTween::seconds);
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace Generic
