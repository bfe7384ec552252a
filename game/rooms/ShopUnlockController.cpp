/*
 * Runs the shop's unlock sequence on top of two kinds of saved state: one position and a lock flag
 * per section. A request to show a pad waits out the section's delay, then showPad fills the pad
 * and gives it a completion action that leads to UnlockShopSection. That call swaps the objects,
 * clears the flag and moves the position when the paid section is the one it names.
 */
#include "game/rooms/ShopUnlockController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/HapticKind.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioManager.h"
#include "game/interface/PurchaseCelebration.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

bool tutorialActive() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->TutorialController && manager->TutorialController->isTutorialActive;
}
}  // namespace

int ShopUnlockController::CurrentIndex() const {
  return engine::PreferenceStore::current().getInt(kIndexKey, 0);
}

void ShopUnlockController::CurrentIndex(int value) {
  engine::PreferenceStore::current().setInt(kIndexKey, value);
}

// Locked sections stay hidden until one of the EnableNextUnlockObject calls shows their pads.
void ShopUnlockController::awake() {
  // Everything is hidden in a first pass and open sections are shown in a second, so an object
  // used by two entries ends up visible if either use calls for it.
  for (ShopUnlockData& entry : shopData) {
    setActive(entry.lockObj, false);
    setActive(entry.unLockObj, false);
  }
  for (ShopUnlockData& entry : shopData)
    if (!entry.CurrentLockStat()) setActive(entry.unLockObj, true);
}

// Acts only at positions 0 and 1 with no tutorial running. Position 1 matters after a restart,
// because the automatic follow-up in UnlockShopSection happens only at the moment of purchase.
void ShopUnlockController::CheckForEnableObject() {
  const int index = CurrentIndex();
  if ((index != 0 && index != 1) || tutorialActive()) return;
  if (index == 0) engine::Log::info("Entered");
  EnableNextUnlockObject();
}

void ShopUnlockController::EnableNextUnlockObject() {
  // The scan starts at the saved position but never writes it. A position equal to shopData.size()
  // ends the sequence, so the loop body is not entered.
  for (int index = std::max(0, CurrentIndex()); static_cast<std::size_t>(index) < shopData.size(); ++index) {
    if (!shopData[static_cast<std::size_t>(index)].CurrentLockStat()) continue;
    showPadLater(static_cast<std::size_t>(index));
    return;
  }
}

void ShopUnlockController::EnableNextUnlockObject(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shopData.size()) return;
  if (shopData[static_cast<std::size_t>(index)].CurrentLockStat())
    showPadLater(static_cast<std::size_t>(index));
}

void ShopUnlockController::showPadLater(std::size_t index) {
  engine::Ref<ShopUnlockController> self(this);
  // The delayed call captures the index, not a reference to the entry, and checks controller and
  // range again when it fires.
  engine::TweenSystem::of(world()).delayedCall(shopData[index].unlockDelayTime, [self, index] {
    if (self && index < self->shopData.size()) self->showPad(index);
  });
}

void ShopUnlockController::showPad(std::size_t index) {
  ShopUnlockData& entry = shopData[index];
  setActive(entry.unLockObj, false);
  setActive(entry.lockObj, true);
  UnlockCanvasScript* pad = entry.canvas.get();
  if (!pad) {
    engine::Log::error("shop section " + entry.sectionName + " has no unlock pad");
    return;
  }
  // The key has to be set before SetCurrency, which looks for a saved remainder under it.
  pad->keyName = entry.sectionName;
  if (engine::WorldLabel* name = pad->areaNameText.get()) name->text = entry.DisplayName();
  pad->SetCurrency(entry.price);
  engine::Ref<ShopUnlockController> self(this);
  pad->OnCompleteAction = [self, index] {
    if (self) self->UnlockShopSection(static_cast<int>(index));
  };
}

void ShopUnlockController::UnlockShopSection(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shopData.size()) {
    engine::Log::error("shop unlock: no section at index " + std::to_string(index));
    return;
  }
  ShopUnlockData& entry = shopData[static_cast<std::size_t>(index)];
  setActive(entry.unLockObj, true);
  setActive(entry.lockObj, false);
  // The objects above are swapped even for an open section, but event, sound, celebration and
  // position change happen once.
  if (!entry.CurrentLockStat()) return;  // already open: nothing is bought twice
  entry.CurrentLockStat(false);
  engine::Analytics::of(world()).sendDesignEvent(entry.eventName + "_unlocked");
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySFX(AudioData::EAudio::SFX_AreaUnlock, engine::HapticKind::Success);
  if (engine::GameObject* shelf = entry.unLockObj.get()) PurchaseCelebration::Celebrate(world(), *shelf);
  // A pad paid out of turn leaves the position alone. With position 2, paying section 4 only
  // clears its flag; paying 2 then moves to 3, and paying 3 skips the open 4 and stores 5.
  if (index != CurrentIndex()) return;
  advancePast(static_cast<std::size_t>(index));
  // The second section's pad follows the first without another trigger.
  if (CurrentIndex() == 1) EnableNextUnlockObject();
}

void ShopUnlockController::advancePast(std::size_t opened) {
  // Stops at the first locked section, or at shopData.size() when none is left.
  std::size_t next = opened + 1;
  while (next < shopData.size() && !shopData[next].CurrentLockStat()) ++next;
  CurrentIndex(static_cast<int>(next));
}

bool ShopUnlockController::GetCurrentLockStat(int index) const {
  // An index outside the list is logged and reported as locked.
  if (index < 0 || static_cast<std::size_t>(index) >= shopData.size()) {
    engine::Log::error("shop unlock: no section at index " + std::to_string(index));
    return true;
  }
  return shopData[static_cast<std::size_t>(index)].CurrentLockStat();
}

void ShopUnlockController::describe(engine::TypeDescriber<ShopUnlockController>& d) {
  // The casts pick the overloads without arguments, so UnlockShopSection called by name opens the
  // section at the saved position.
  d.field("shopData", &ShopUnlockController::shopData)
      .method("CheckForEnableObject", &ShopUnlockController::CheckForEnableObject)
      .method("EnableNextUnlockObject",
              static_cast<void (ShopUnlockController::*)()>(&ShopUnlockController::EnableNextUnlockObject))
      .method("UnlockShopSection",
              static_cast<void (ShopUnlockController::*)()>(&ShopUnlockController::UnlockShopSection));
}

WOOLWOOD_COMPONENT(ShopUnlockController)

}  // namespace Generic
