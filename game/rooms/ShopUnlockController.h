#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"
#include "game/rooms/ShopUnlockData.h"

namespace Generic {

// Opens the shop sections one after another: shows the pad of the next section after its delay and,
// once it is paid, unlocks the section and moves on. The position of the next section is saved
// under "ShopUnlockController". A paid pad is always booked against the entry at CurrentIndex(),
// whichever call showed it, so the pads have to be shown in the order of shopData.
class ShopUnlockController : public engine::Behaviour {
 public:
  static constexpr const char* kIndexKey = "ShopUnlockController";

  std::vector<ShopUnlockData> shopData;  // in unlock order

  int CurrentIndex() const;
  void CurrentIndex(int value);

  // Called once the tutorial is complete: resumes the chain at its first two sections.
  void CheckForEnableObject();
  // Shows the pad of the next section after its delay; nothing once the sequence has ended.
  void EnableNextUnlockObject();
  // Shows the pad of entry `index` after its delay, if that section is still locked.
  void EnableNextUnlockObject(int index);
  // The completion action of every section pad.
  void UnlockShopSection();
  // True while entry `index` is locked.
  bool GetCurrentLockStat(int index) const;

  static void describe(engine::TypeDescriber<ShopUnlockController>& d);

 protected:
  void awake() override;

 private:
  void showPadLater(std::size_t index);
  void showPad(std::size_t index);
};

}  // namespace Generic
