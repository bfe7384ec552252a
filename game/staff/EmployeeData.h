#pragma once

#include <vector>

#include "engine/scene/FieldTraits.h"
#include "game/staff/Employees.h"

namespace Generic {

// The staff records, in the order the hire panel shows them.
struct EmployeeData {
  std::vector<Employees> employees;

  static void describe(engine::RecordDescriber<EmployeeData>& d);
};

}  // namespace Generic
