#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"
#include "game/rooms/ShopUnlockData.h"

namespace Generic {

// Opens the shop sections one after another: shows the pad of the next section after its delay and,
// once it is paid, unlocks the section and moves on. The position of the next section is saved
// under "ShopUnlockController". A paid pad unlocks its own section, whichever call showed it and
// in whatever order the pads are paid (sub-rooms can show pads further down the list); the saved
// position only moves once the section it names is open, past every section already open.
class ShopUnlockController : public engine::Behaviour {
 public:
  static constexpr const char* kIndexKey = "ShopUnlockController";

  std::vector<ShopUnlockData> shopData;  // in unlock order

  int CurrentIndex() const;
  void CurrentIndex(int value);

  // Called once the tutorial is complete: resumes the chain at its first two sections.
  void CheckForEnableObject();
  // Shows the pad of the first section still locked from the saved position on, after its delay;
  // nothing once the sequence has ended.
  void EnableNextUnlockObject();
  // Shows the pad of entry `index` after its delay, if that section is still locked.
  void EnableNextUnlockObject(int index);
  // The completion action of the pad of entry `index`: opens that section.
  void UnlockShopSection(int index);
  // Opens the section at the saved position.
  void UnlockShopSection() { UnlockShopSection(CurrentIndex()); }
  // True while entry `index` is locked.
  bool GetCurrentLockStat(int index) const;

  static void describe(engine::TypeDescriber<ShopUnlockController>& d);

 protected:
  void awake() override;

 private:
  void showPadLater(std::size_t index);
  void showPad(std::size_t index);
  // The saved position moved past `opened` and every section already open after it.
  void advancePast(std::size_t opened);
};

}  // namespace Generic
