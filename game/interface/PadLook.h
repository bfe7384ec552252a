#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/rooms/UnlockCanvasScript.h"

namespace Generic {

// How a buy pad shows what the player has paid into it: the `fill` plate grows from the pad's
// near edge (-X) across `width` as the pad's paid share rises, and is hidden while nothing is paid.
class PadLook : public engine::Behaviour {
 public:
  engine::Ref<UnlockCanvasScript> pad;
  engine::Ref<engine::Transform> fill;
  float width = 2.0f;  // of the fill at a full share, in the pad's units

  static void describe(engine::TypeDescriber<PadLook>& d);

  // Shows `share` (0 to 1) of a pad paid on its fill plate: hidden at 0, otherwise stretched along
  // its local X from the -X edge of a plate `width` wide.
  static void showShare(engine::Transform* fill, float share, float width);

 protected:
  void update() override;
};

}  // namespace Generic
