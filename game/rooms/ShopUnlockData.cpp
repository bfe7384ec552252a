/*
 * Keeps a section's lock flag in the saved preferences under LockKey() and lists the record's
 * fields for the engine, so no copy of the flag lives in the record.
 */
#include "game/rooms/ShopUnlockData.h"

#include "game/Generic/Playerprefs_wrapper.h"

namespace Generic {

// Until a flag has been saved, defaultLockStat decides; an entry with false there starts open.
bool ShopUnlockData::CurrentLockStat() const {
  return Playerprefs_wrapper::GetBool(LockKey(), defaultLockStat);
}

void ShopUnlockData::CurrentLockStat(bool value) { Playerprefs_wrapper::SetBool(LockKey(), value); }

void ShopUnlockData::describe(engine::RecordDescriber<ShopUnlockData>& d) {
  d.field("sectionName", &ShopUnlockData::sectionName)
      .field("sectionNameToDisplay", &ShopUnlockData::sectionNameToDisplay)
      .field("price", &ShopUnlockData::price)
      .field("lockObj", &ShopUnlockData::lockObj)
      .field("unLockObj", &ShopUnlockData::unLockObj)
      .field("defaultLockStat", &ShopUnlockData::defaultLockStat)
      .field("unlockDelayTime", &ShopUnlockData::unlockDelayTime)
      .field("canvas", &ShopUnlockData::canvas)
      .field("eventName", &ShopUnlockData::eventName);
}

}  // namespace Generic
