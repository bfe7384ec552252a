#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickAndDropPoint.h"
#include "game/workshop/points/PipeLogHolder.h"

namespace workshop {

// A pipe, picked up into the hands' PipeLogHolder and put onto the shelf zone tagged "ProductDropPipe".
class PipePickDrop : public PickAndDropPoint {
 public:
  engine::Ref<PipeLogHolder> ph;

  static void describe(engine::TypeDescriber<PipePickDrop>& d) {
    describePoint(d);
    d.field("ph", &PipePickDrop::ph);
  }

 protected:
  LogHolder* holder() override;
  const char* dropZone() const override { return "ProductDropPipe"; }
};

}  // namespace workshop
