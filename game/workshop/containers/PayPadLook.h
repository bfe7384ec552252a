#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/Machine.h"

namespace workshop {

// How a workshop pay pad shows what is paid into it, as the site's pads do: the `fill` plate grows
// across the pad from its -X edge (a frame the scene turns to face the player's side) over `width`,
// as the pad's paid share rises, and is hidden while nothing is paid. Payments stay on a workshop
// pad, so the fill keeps what was paid when the character steps off.
class PayPadLook : public engine::Behaviour {
 public:
  engine::Ref<Machine> pad;
  engine::Ref<engine::Transform> fill;
  float width = 1.3f;  // of the fill at a full share, in the pad's units

  static void describe(engine::TypeDescriber<PayPadLook>& d);

 protected:
  void update() override;
};

}  // namespace workshop
