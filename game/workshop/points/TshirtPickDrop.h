#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickAndDropPoint.h"
#include "game/workshop/points/TshirtHolder.h"

namespace workshop {

// A shirt, picked up into the hands' TshirtHolder and put onto the shelf zone tagged "ProductDropCloth".
class TshirtPickDrop : public PickAndDropPoint {
 public:
  engine::Ref<TshirtHolder> tc;

  static void describe(engine::TypeDescriber<TshirtPickDrop>& d) {
    describePoint(d);
    d.field("tc", &TshirtPickDrop::tc);
  }

 protected:
  LogHolder* holder() override;
  const char* dropZone() const override { return "ProductDropCloth"; }
};

}  // namespace workshop
