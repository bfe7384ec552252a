#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"
#include "game/currency/IdleCurrencyField.h"
#include "game/rooms/UnlockCanvasScript.h"

namespace Generic {

// One shop section of the unlock sequence. Its lock flag is saved under sectionName + "Shop", its
// pad's remaining price under sectionName + "currency".
struct ShopUnlockData {
  static constexpr const char* kLockKeySuffix = "Shop";

  std::string sectionName;  // base of the saved keys
  // What the pad's label reads ("Nails Shelf"); the pad shows sectionName when this is empty.
  std::string sectionNameToDisplay;
  IdleCurrency price;
  engine::Ref<engine::GameObject> lockObj;  // holds the pad, which goes with it once paid
  engine::Ref<engine::GameObject> unLockObj;
  bool defaultLockStat = true;
  float unlockDelayTime = 0.0f;  // seconds before the pad is shown
  engine::Ref<UnlockCanvasScript> canvas;
  std::string eventName;  // the analytics event is this followed by "_unlocked"

  std::string LockKey() const { return sectionName + kLockKeySuffix; }
  const std::string& DisplayName() const {
    return sectionNameToDisplay.empty() ? sectionName : sectionNameToDisplay;
  }
  bool CurrentLockStat() const;  // true while locked
  void CurrentLockStat(bool value);

  static void describe(engine::RecordDescriber<ShopUnlockData>& d);
};

}  // namespace Generic
