#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"
#include "game/Generic/EnumClass.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

// One row of the staff roster: a worker for a room, or a cashier. Every purchase raises the saved
// count under the type's member name, the room's member name and "_employee"
// ("WorkertreeArea_employee"); two records of the same type and room share one count.
struct Employees {
  static constexpr const char* kKeySuffix = "_employee";

  std::string sectionName;        // shown on the row
  std::string faceImage_enable;   // sprite of the row's active face
  std::string faceImage_disable;  // sprite of the row's locked face
  IdleCurrency cost;              // the first purchase's price; each later one adds it again
  EmployeeType empType = EmployeeType::Worker;
  Room_name targetedRoom = Room_name::treeArea;
  int maxSpawnCount = 0;      // purchases allowed
  int defaultSpawnCount = 0;  // designer value; nothing reads it
  // Where a new worker or cashier stands: its local position is taken as the world position (a
  // cashier also takes its rotation).
  engine::Ref<engine::Transform> spawnPosition;
  // A new worker's first destination, and where it waits when it has nothing to do.
  engine::Ref<engine::Transform> destinationPosition;
  engine::EventList onSpawnEvent;  // after every placement of this record's worker or cashier

  std::string CountKey() const;
  // Purchases made so far (0 on a fresh save).
  int CurrentSpawnCount() const;
  void CurrentSpawnCount(int value);

  static void describe(engine::RecordDescriber<Employees>& d);
};

}  // namespace Generic
