#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/PickAndDropPoint.h"
#include "game/workshop/points/StatueLogHolder.h"

namespace workshop {

// A statue, picked up into the hands' StatueLogHolder and put onto the shelf zone tagged "ProductDropStatue".
class StatuePickDrop : public PickAndDropPoint {
 public:
  engine::Ref<StatueLogHolder> slh;

  static void describe(engine::TypeDescriber<StatuePickDrop>& d) {
    describePoint(d);
    d.field("slh", &StatuePickDrop::slh);
  }

 protected:
  LogHolder* holder() override;
  const char* dropZone() const override { return "ProductDropStatue"; }
  // The statue stays where it stands when it is picked up.
  bool removedWhenPicked() const override { return false; }
};

}  // namespace workshop
