/*
 * Counts a group's showing slots and names its fields for the describer.
 */
#include "game/machines/PickUpObejctDataClass.h"

#include <algorithm>

namespace Generic {

// Looks at the slots on each call, so no counter has to be kept in step. A null slot is not
// counted, nor one under an inactive parent; an empty list gives 0.
int PickUpObejctDataClass::PickUpItemCount() const {
  return static_cast<int>(std::count_if(pickupItems.begin(), pickupItems.end(),
                                        [](const auto& slot) { return slot && slot->activeInHierarchy(); }));
}

void PickUpObejctDataClass::describe(engine::RecordDescriber<PickUpObejctDataClass>& d) {
  d.field("pickupItems", &PickUpObejctDataClass::pickupItems)
      .field("pickUpItemCount", &PickUpObejctDataClass::pickUpItemCount)
      .field("holding_Items", &PickUpObejctDataClass::holding_Items)
      .field("output_trigger", &PickUpObejctDataClass::output_trigger)
      .field("outputText", &PickUpObejctDataClass::outputText);
}

}  // namespace Generic
