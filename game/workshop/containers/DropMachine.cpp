/*
 * Takes in dropped items, shows them in slots and works them one at a time into the output
 * MachineStack. fillStack reserves a place, and after a delay the item is counted in
 * CurrentNumberOfItemsHere. When update sees items and no run in progress, it starts runMachine,
 * which takes one item, works for kWorkSeconds and calls StartStacking on the output.
 * MachineIsRunning spans the whole run, so runs do not overlap.
 */
#include "game/workshop/containers/DropMachine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/customers/NpcSpawner.h"

namespace workshop {

namespace {
constexpr double kHideDelay = 0.5;
constexpr double kTakePause = 0.6;
}  // namespace

void DropMachine::start() {
  CanDropItem = true;
  // An area already open goes through the same unlock() as a newly opened one.
  if (NpcSpawner* areas = spawner.get(); areas && areas->IsAreaUnlocked(unlockedArea)) unlock();
}

void DropMachine::onDisable() {
  // Its routines end with it; a run cut short must not hold the machine for good.
  arriving_ = 0;
  MachineIsRunning = false;
}

void DropMachine::update() {
  spaceLeft = TotalSpaceToDrop - CurrentNumberOfItemsHere;
  // update only closes the machine; runMachine opens it again after taking an item.
  if (spaceLeft <= 0) CanDropItem = false;
  if (CurrentNumberOfItemsHere > 0 && !MachineIsRunning) {
    canRunAnimation = true;
    // Set before the routine starts, so the next frame cannot start a second run.
    MachineIsRunning = true;
    startRoutine(runMachine());
  } else if (CurrentNumberOfItemsHere <= 0 && MachineIsRunning) {
    canRunAnimation = false;
  }
}

// Items on their way count as present: with 10 places, 6 items here and 2 arriving, 2 are left.
int DropMachine::roomLeft() const { return TotalSpaceToDrop - CurrentNumberOfItemsHere - arriving_; }

void DropMachine::fillStack() {
  // Reserved at once, so several drops within kDropDelay do not claim the same place.
  ++arriving_;
  startRoutine(fillStackRoutine());
}

engine::Routine DropMachine::fillStackRoutine() {
  co_await engine::WaitForSeconds{kDropDelay};
  // Released before the item is counted, so roomLeft does not count it twice.
  --arriving_;
  if (CanDropItem) fillStackAnimation();
}

void DropMachine::fillStackAnimation() {
  const int slot = firstHiddenSlot(StackItems);
  if (slot >= 0) {
    showSlot(StackItems, slot, true);
    LastStackNumber = slot;
  }
  // Counted even when no slot was hidden, so the machine can hold more items than it has slots to
  // show.
  ++CurrentNumberOfItemsHere;
}

engine::Routine DropMachine::emptyStackAnimation() {
  co_await engine::WaitForSeconds{kHideDelay};
  showSlot(StackItems, LastStackNumber, false);
  // Stops at 0 so that it stays a valid start for the next removal.
  LastStackNumber = std::max(0, LastStackNumber - 1);
}

void DropMachine::emptyStack(int toEmpty) {
  CurrentNumberOfItemsHere -= toEmpty;
  startRoutine(emptyStackAnimation());
}

engine::Routine DropMachine::runMachine() {
  co_await engine::WaitForSeconds{kTakePause};
  MachineStack* output = MachineStackObj ? MachineStackObj->getComponent<MachineStack>() : nullptr;
  // Checked after the pause, since emptyStack may have taken the items meanwhile or the output may
  // be busy. Clearing MachineIsRunning lets update try again, so a blocked machine retries about
  // every 0.6 s.
  if (CurrentNumberOfItemsHere <= 0 || !canRunAnimation || !output || !output->CanTakeItem) {
    MachineIsRunning = false;
    co_return;
  }
  // The output is claimed before the item is taken, so anything that checks CanTakeItem finds it
  // busy during the work.
  output->CanTakeItem = false;
  startRoutine(emptyStackAnimation());
  --CurrentNumberOfItemsHere;
  co_await engine::WaitForSeconds{kTakePause};

  if (engine::GameObject* working = fakeLog.get()) working->setActive(true);
  CanDropItem = true;
  canRunAnimation = false;
  if (engine::Animator* animator = anim.get()) animator->setBool("GeneratingItem", true);
  co_await engine::WaitForSeconds{kWorkSeconds};

  // Looked up again because the output may have gone during the waits; the earlier pointer must
  // not be reused.
  if (MachineStack* out = MachineStackObj ? MachineStackObj->getComponent<MachineStack>() : nullptr)
    out->StartStacking();
  if (engine::GameObject* working = fakeLog.get()) working->setActive(false);
  canRunAnimation = true;
  if (engine::Animator* animator = anim.get()) animator->setBool("GeneratingItem", false);
  // Cleared last, so the next item waits for the full cycle: two pauses of 0.6 s plus
  // kWorkSeconds.
  MachineIsRunning = false;
}

void DropMachine::unlock() {
  Machine::unlock();
  engine::Log::info(std::string("unlocked area: :") + std::string(engine::enumName(unlockedArea)));
  if (NpcSpawner* areas = spawner.get()) areas->UnlockArea(unlockedArea);
}

void DropMachine::describe(engine::TypeDescriber<DropMachine>& d) {
  describePad(d);
  d.field("typeOfObjectContaining", &DropMachine::typeOfObjectContaining)
      .field("typeOfMaterialContaining", &DropMachine::typeOfMaterialContaining)
      .field("TotalSpaceToDrop", &DropMachine::TotalSpaceToDrop)
      .field("CurrentNumberOfItemsHere", &DropMachine::CurrentNumberOfItemsHere)
      .field("spaceLeft", &DropMachine::spaceLeft)
      .field("CanDropItem", &DropMachine::CanDropItem)
      .field("canRunAnimation", &DropMachine::canRunAnimation)
      .field("MachineIsRunning", &DropMachine::MachineIsRunning)
      .field("StackItems", &DropMachine::StackItems)
      .field("fakeLog", &DropMachine::fakeLog)
      .field("MachineStackObj", &DropMachine::MachineStackObj)
      .field("LastStackNumber", &DropMachine::LastStackNumber)
      .field("anim", &DropMachine::anim)
      .method("fillStack", &DropMachine::fillStack)
      .method("fillStackAnimation", &DropMachine::fillStackAnimation)
      .method("emptyStack", &DropMachine::emptyStack);
}

WOOLWOOD_COMPONENT(DropMachine)

}  // namespace workshop
