#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/CoalLogHolder.h"
#include "game/workshop/points/PickUpPoint.h"

namespace workshop {

// A box of ore lying in the workshop, picked up into the hands' CoalLogHolder.
class CoalBoxPickDrop : public PickUpPoint {
 public:
  engine::Ref<CoalLogHolder> coalhc;

  static void describe(engine::TypeDescriber<CoalBoxPickDrop>& d) {
    describePoint(d);
    d.field("coalhc", &CoalBoxPickDrop::coalhc);
  }

 protected:
  LogHolder* holder() override;
};

}  // namespace workshop
