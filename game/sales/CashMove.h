#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// A cash note that, once enabled, flies straight to the player character's cash point at a speed
// drawn anew every frame, and vanishes on arrival (sometimes with a coin sound). A note waiting to be
// sent costs nothing per frame: send it with CashMoveEnable (setting EnableMove alone does not wake
// it).
class CashMove : public engine::Behaviour {
 public:
  static constexpr float kArrivalDistance = 0.1f;

  bool EnableMove = false;
  engine::Vec2 speed{2.0f, 10.0f};  // units per second, minimum and maximum
  engine::Ref<engine::Transform> target;

  void CashMoveEnable();

  static void describe(engine::TypeDescriber<CashMove>& d);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace Generic
