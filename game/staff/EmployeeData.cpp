/*
 * Registers the roster list under the field name "employees".
 */
#include "game/staff/EmployeeData.h"

namespace Generic {

void EmployeeData::describe(engine::RecordDescriber<EmployeeData>& d) {
  d.field("employees", &EmployeeData::employees);
}

}  // namespace Generic
