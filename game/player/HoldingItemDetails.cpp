/*
 * Binds an item kind and its object to field names for the describer.
 */
#include "game/player/HoldingItemDetails.h"

namespace Generic {

void HoldingItemDetails::describe(engine::RecordDescriber<HoldingItemDetails>& d) {
  d.field("itemType", &HoldingItemDetails::itemType).field("itemObject", &HoldingItemDetails::itemObject);
}

}  // namespace Generic
