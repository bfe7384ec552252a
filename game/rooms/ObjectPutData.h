#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"
#include "game/Generic/EnumClass.h"

namespace Generic {

// Where one carried kind may be delivered by a room's workers (a machine's input point, say).
struct ObjectPutData {
  Holding_item holdingItem = Holding_item::none;
  std::vector<engine::Ref<engine::Transform>> destinationPoints;

  static void describe(engine::RecordDescriber<ObjectPutData>& d);
};

}  // namespace Generic
