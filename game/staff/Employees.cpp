/*
 * Keeps the purchase count in the preference store instead of the record. Both accessors build the
 * key from the type and room on every call, so changing either field switches the record to
 * another count.
 */
#include "game/staff/Employees.h"

#include "engine/prefs/PreferenceStore.h"

namespace Generic {

std::string Employees::CountKey() const {
  // The enum member names are part of the save format: renaming one, even to correct "Chashier",
  // would leave existing counts unread under the old key.
  return std::string(enumName(empType)) + std::string(enumName(targetedRoom)) + kKeySuffix;
}

int Employees::CurrentSpawnCount() const { return engine::PreferenceStore::current().getInt(CountKey(), 0); }

void Employees::CurrentSpawnCount(int value) { engine::PreferenceStore::current().setInt(CountKey(), value); }

void Employees::describe(engine::RecordDescriber<Employees>& d) {
  d.field("sectionName", &Employees::sectionName)
      .field("faceImage_enable", &Employees::faceImage_enable)
      .field("faceImage_disable", &Employees::faceImage_disable)
      .field("cost", &Employees::cost)
      .field("empType", &Employees::empType)
      .field("targetedRoom", &Employees::targetedRoom)
      .field("maxSpawnCount", &Employees::maxSpawnCount)
      .field("defaultSpawnCount", &Employees::defaultSpawnCount)
      .field("spawnPosition", &Employees::spawnPosition)
      .field("destinationPosition", &Employees::destinationPosition)
      .field("onSpawnEvent", &Employees::onSpawnEvent);
}

}  // namespace Generic
