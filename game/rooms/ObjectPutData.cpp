/*
 * Registers the two fields of a delivery entry by name with the record describer.
 */
#include "game/rooms/ObjectPutData.h"

namespace Generic {

void ObjectPutData::describe(engine::RecordDescriber<ObjectPutData>& d) {
  d.field("holdingItem", &ObjectPutData::holdingItem)
      .field("destinationPoints", &ObjectPutData::destinationPoints);
}

}  // namespace Generic
