#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickUpPoint.h"
#include "game/workshop/points/WoolHolderController.h"

namespace workshop {

// A box of wool lying in the workshop, picked up into the hands' WoolHolderController.
class WoolBoxPickDrop : public PickUpPoint {
 public:
  engine::Ref<WoolHolderController> woolhc;

  static void describe(engine::TypeDescriber<WoolBoxPickDrop>& d) {
    describePoint(d);
    d.field("woolhc", &WoolBoxPickDrop::woolhc);
  }

 protected:
  LogHolder* holder() override;
};

}  // namespace workshop
