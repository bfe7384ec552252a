#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"
#include "engine/view/WorldLabel.h"
#include "game/Generic/EnumClass.h"
#include "game/machines/MachineTrigger.h"

namespace Generic {

// One output group of a machine that makes several goods: its slots, the kind given for each slot,
// its own output point and count label.
struct PickUpObejctDataClass {
  std::vector<engine::Ref<engine::GameObject>> pickupItems;
  int pickUpItemCount = 0;  // designer value; the live count is PickUpItemCount()
  std::vector<Holding_item> holding_Items;
  engine::Ref<MachineTrigger> output_trigger;
  engine::Ref<engine::WorldLabel> outputText;

  // Slots of the group that show a finished item.
  int PickUpItemCount() const;

  static void describe(engine::RecordDescriber<PickUpObejctDataClass>& d);
};

}  // namespace Generic
