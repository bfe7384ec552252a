/*
 * Binds the two members of a machine element record to field names for the describer.
 */
#include "game/machines/MachineElements.h"

namespace Generic {

void MachineElements::describe(engine::RecordDescriber<MachineElements>& d) {
  d.field("elementType", &MachineElements::elementType)
      .field("elementObject", &MachineElements::elementObject);
}

}  // namespace Generic
