#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickUpPoint.h"
#include "game/workshop/points/WoodHolderController.h"

namespace workshop {

// A log lying in the workshop, picked up into the hands' WoodHolderController.
class WoodLogPickDrop : public PickUpPoint {
 public:
  engine::Ref<WoodHolderController> whc;

  static void describe(engine::TypeDescriber<WoodLogPickDrop>& d) {
    describePoint(d);
    d.field("whc", &WoodLogPickDrop::whc);
  }

 protected:
  LogHolder* holder() override;
};

}  // namespace workshop
