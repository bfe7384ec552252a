#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickUpPoint.h"
#include "game/workshop/points/StoneLogHolder.h"

namespace workshop {

// A stone lying in the workshop, picked up into the hands' StoneLogHolder.
class RockPickDrop : public PickUpPoint {
 public:
  engine::Ref<StoneLogHolder> stonehc;

  static void describe(engine::TypeDescriber<RockPickDrop>& d) {
    describePoint(d);
    d.field("stonehc", &RockPickDrop::stonehc);
  }

 protected:
  LogHolder* holder() override;
};

}  // namespace workshop
