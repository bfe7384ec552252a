#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickAndDropPoint.h"
#include "game/workshop/points/TableHolderController.h"

namespace workshop {

// A table, picked up into the hands' TableHolderController and put onto the shelf zone tagged
// "ProductDropStack".
class TableLogPickDrop : public PickAndDropPoint {
 public:
  engine::Ref<TableHolderController> thc;

  static void describe(engine::TypeDescriber<TableLogPickDrop>& d) {
    describePoint(d);
    d.field("thc", &TableLogPickDrop::thc);
  }

 protected:
  LogHolder* holder() override;
  const char* dropZone() const override { return "ProductDropStack"; }
  // Its shelf is the one tagged "ProductDropStack", looked up every frame.
  bool shelfByTag() const override { return true; }
};

}  // namespace workshop
