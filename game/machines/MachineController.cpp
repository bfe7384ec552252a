/*
 * Turns raw items that characters bring into goods they can carry away, using the on/off state of
 * slot objects as its store. The trigger points call the input and output handlers, which move
 * items between a character's stack and the slots and then call continueProduction. That starts
 * the StartMachineAnim routine unless a cycle is running; each cycle hides one raw slot and shows
 * one goods slot. pickUpItemCount follows the shown goods and must change together with them, and
 * isMachineRunning keeps two cycles from overlapping.
 */
#include "game/machines/MachineController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/player/IGameCharacter.h"
#include "game/player/StackController.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
bool shown(const engine::Ref<engine::GameObject>& slot) { return slot && slot->activeSelf(); }

int countShown(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), shown));
}

// Accepts an empty reference, so objects such as the log or the tutorial hint may be left out of a
// scene.
void setShown(engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

void setPointShown(MachineTrigger* point, bool on) {
  if (point) point->gameObject().setActive(on);
}

bool carries(const StackController& stack, Holding_item kind) {
  return std::find(stack.itemType_list.begin(), stack.itemType_list.end(), kind) != stack.itemType_list.end();
}
}  // namespace

// With nothing stored the answer is true: the hint is still due until showHintOnce stores false.
bool MachineController::IsTutorial() const { return Playerprefs_wrapper::GetBool(tutorialKey(), true); }

void MachineController::IsTutorial(bool value) { Playerprefs_wrapper::SetBool(tutorialKey(), value); }

// An empty reference is neither free nor filled: of 6 entries with 2 shown and 1 empty, 3 are
// free.
int MachineController::GetNonActiveRawObjectCount() const {
  return static_cast<int>(std::count_if(inputRaw_itemes.begin(), inputRaw_itemes.end(),
                                        [](const auto& slot) { return slot && !slot->activeSelf(); }));
}

int MachineController::shownInputCount() const { return countShown(inputRaw_itemes); }

void MachineController::onEnable() {
  engine::Log::info(gameObject().name());
  setPointShown(input_trigger.get(), true);
  // Output points stay off until finishProduction shows them, so goods cannot be fetched through
  // them before then.
  setOutputPointsShown(false);
  UpdateUI();
}

void MachineController::start() {
  // The points reach the machine through a weak handle: a point outliving it does nothing.
  engine::Ref<MachineController> self(this);
  if (input_trigger)
    input_trigger->OnTriggerDetection = [self](Holding_item item, IGameCharacter& character) {
      if (MachineController* machine = self.get()) machine->OnInputTrigger(item, character);
    };
  if (isMoreThenOne) {
    for (std::size_t i = 0; i < machinePickUpObjects.size(); ++i) {
      MachineTrigger* point = machinePickUpObjects[i].output_trigger.get();
      if (!point) continue;
      // The point hands this index back when touched, and OnOutputTrigger_multiIndex uses it to
      // find the group, so it must match the order of machinePickUpObjects.
      point->index = static_cast<int>(i);
      point->OnTriggerDetection_output = [self](int index, IGameCharacter& character) {
        if (MachineController* machine = self.get()) machine->OnOutputTrigger_multiIndex(index, character);
      };
    }
  } else if (output_trigger) {
    output_trigger->OnTriggerDetection = [self](Holding_item item, IGameCharacter& character) {
      if (MachineController* machine = self.get()) machine->OnOutputTrigger(item, character);
    };
  }
  for (engine::Ref<engine::GameObject>& slot : inputRaw_itemes) setShown(slot, false);
  setShown(machine_log, false);
  // Set together with hiding the goods, whatever value the field held before, so that the count
  // and the slots start out agreeing.
  pickUpItemCount = 0;
  for (engine::Ref<engine::GameObject>& slot : pickupItems) setShown(slot, false);
  UpdateUI();
}

// A routine ends with its object; a cycle cut short that way must not leave the machine marked as
// running (no later feeding could restart it) nor its sound looping.
void MachineController::onDisable() {
  // If only this component is switched off, its object is still active and the cycle's state is
  // left alone.
  if (gameObject().activeInHierarchy() || !isMachineRunning) return;
  isMachineRunning = false;
  if (machineSound) machineSound->Stop_sound();
  setGenerating(false);
  setShown(machine_log, false);
}

void MachineController::OnInputTrigger(Holding_item item, IGameCharacter& character) {
  const int freeSlots = GetNonActiveRawObjectCount();
  logLine_.assign("In Machine Controller Input Section ")
      .append(std::to_string(freeSlots))
      .append(" ")
      .append(enumName(item));
  engine::Log::info(logLine_);
  if (freeSlots <= 0) {
    GameManager* manager = GameManager::Instance();
    // Only the main character gets the message; other characters are turned away silently.
    if (character.getTag() == "mainCharacter" && manager && manager->notificationHandler)
      manager->notificationHandler->ShowNotification(kMachineFullNotification,
                                                     notificationType::speechBubble);
    return;
  }
  StackController* stack = character.getStackController();
  if (!stack) return;
  std::vector<engine::GameObject*>& free = freeSlots_;
  free.clear();
  // Taken in list order, so feeding fills the first hidden slots. Together with the routine taking
  // the last shown one, this keeps the raw items a prefix of the list.
  for (engine::Ref<engine::GameObject>& slot : inputRaw_itemes)
    if (slot && !slot->activeSelf()) free.push_back(slot.get());
  for (engine::GameObject* slot : free) {
    // Checked again for each slot because RemoveItem changes the stack: with 4 free slots and 2
    // matching items carried, 2 slots are filled and the loop ends.
    if (!carries(*stack, item)) break;
    stack->RemoveItem(item);
    slot->setActive(true);
  }
  continueProduction();
}

// The item passed in is ignored, since each slot's kind comes from holding_Items. Production is
// continued afterwards because a machine that stopped with full outputs may have room again.
void MachineController::OnOutputTrigger(Holding_item, IGameCharacter& character) {
  takeGoods(pickupItems, holding_Items, character);
  continueProduction();
}

void MachineController::OnOutputTrigger_multiIndex(int index, IGameCharacter& character) {
  if (index < 0 || static_cast<std::size_t>(index) >= machinePickUpObjects.size()) {
    engine::Log::error("machine " + gameObject().name() + ": no output group " + std::to_string(index));
    return;
  }
  const PickUpObejctDataClass& group = machinePickUpObjects[static_cast<std::size_t>(index)];
  takeGoods(group.pickupItems, group.holding_Items, character);
  continueProduction();
}

// Slots and kinds are parallel lists: kinds[i] is what slots[i] gives. An item the stack refuses
// stays on its slot for a later visit, and the loop still tries the remaining slots.
void MachineController::takeGoods(const std::vector<engine::Ref<engine::GameObject>>& slots,
                                  const std::vector<Holding_item>& kinds, IGameCharacter& character) {
  StackController* stack = character.getStackController();
  if (!stack) return;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!shown(slots[i])) continue;
    if (i >= kinds.size()) {
      engine::Log::error("machine " + gameObject().name() + ": no item kind for output slot " +
                         std::to_string(i));
      continue;
    }
    if (stack->AddItem(kinds[i])) {
      slots[i]->setActive(false);
      // The routine's loop tests this count for room, so it must drop with each slot that is
      // emptied.
      --pickUpItemCount;
    } else {
      engine::Log::info("Max limit reached");
    }
  }
}

// Items went in or out: the machine goes on if it was standing.
void MachineController::continueProduction() {
  UpdateUI();
  temp_machineAnimCount = machineAnimRepeatCount;
  // A running routine tests its slots again after each cycle and so finds the new items or room by
  // itself; a second one would work on the same slots at the same time.
  if (!isMachineRunning) startRoutine(StartMachineAnim());
}

engine::Routine MachineController::StartMachineAnim() {
  UpdateUI();
  // Runs until the raw items or the output room give out. With 5 raw items and room for 3 goods it
  // makes 3 and leaves 2 waiting until goods are taken.
  while (shownInputCount() > 0 && pickUpItemCount < static_cast<int>(pickupItems.size())) {
    isMachineRunning = true;
    if (machineSound) machineSound->Play_sound();
    setShown(machine_log, true);
    setGenerating(true);
    // The raw items form a prefix of the slots: the last shown one goes into the machine.
    for (auto slot = inputRaw_itemes.rbegin(); slot != inputRaw_itemes.rend(); ++slot)
      if (shown(*slot)) {
        (*slot)->setActive(false);
        break;
      }
    UpdateUI();
    // The cycle is split so that the finished piece can be seen in the machine for its last half
    // second: a time of 3 waits 2.5 and then 0.5. Times under 0.5 still take 0.5 in all.
    co_await engine::WaitForSeconds{std::max(0.0, static_cast<double>(machineAnimTimeInSec) - 0.5)};
    // Chosen before the last wait so that the piece shown in the machine matches the slot it ends
    // up on. It is held by reference because the slot's object may be gone after the wait.
    engine::Ref<engine::GameObject> finished(chooseFreeSlot());
    if (finished && checkForMachineObject) showMachineObject(*finished);
    co_await engine::WaitForSeconds{0.5};
    --temp_machineAnimCount;
    if (finished) {
      finished->setActive(true);
      ++pickUpItemCount;
    } else {
      engine::Log::error("machine " + gameObject().name() + ": no output slot to show the finished item");
    }
    UpdateUI();
    if (machineSound) machineSound->Stop_sound();
    // Nothing waits between this and the loop's next test, so when another cycle follows, the flag
    // is set again before the routine gives up control.
    isMachineRunning = false;
  }
  // Also reached without a single cycle when there is nothing to make or no room, so the points
  // are brought up to date in that case too.
  finishProduction();
  co_await engine::NextFrame{};
}

// Picks at random among the hidden goods slots, preferring those whose output point has no shop
// check or whose shop GetCurrentLockStat does not report as true. If none qualifies, any hidden
// slot will do, so production goes on. Returns null when no slot is hidden.
engine::GameObject* MachineController::chooseFreeSlot() {
  GameManager* manager = GameManager::Instance();
  const ShopUnlockController* shops = manager ? manager->shopUnlockController.get() : nullptr;
  auto sellable = [&](const engine::GameObject& slot) {
    const MachineTrigger* point = outputPointOf(slot);
    return !point || !point->isCheckShopUnlock || !shops ||
           !shops->GetCurrentLockStat(point->shopUnlockIndex);
  };
  // These member lists are scratch space, refilled on each use to save allocations. OnInputTrigger
  // shares the first one, so its contents must not be relied on across a wait.
  std::vector<engine::GameObject*>& free = freeSlots_;
  std::vector<engine::GameObject*>& freeSellable = freeSellableSlots_;
  free.clear();
  freeSellable.clear();
  for (engine::Ref<engine::GameObject>& slot : pickupItems) {
    if (!slot || slot->activeSelf()) continue;
    free.push_back(slot.get());
    if (sellable(*slot)) freeSellable.push_back(slot.get());
  }
  const std::vector<engine::GameObject*>& pool = freeSellable.empty() ? free : freeSellable;
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(world().random().range(0, static_cast<int>(pool.size())))];
}

// With several outputs the slot is found by identity in the groups, so the groups must list the
// same objects as pickupItems, the list the routine fills from. A slot in no group gives null,
// which chooseFreeSlot treats as unrestricted.
const MachineTrigger* MachineController::outputPointOf(const engine::GameObject& slot) const {
  if (!isMoreThenOne) return output_trigger.get();
  for (const PickUpObejctDataClass& group : machinePickUpObjects)
    for (const engine::Ref<engine::GameObject>& member : group.pickupItems)
      if (member.get() == &slot) return group.output_trigger.get();
  return nullptr;
}

// The choice rests on the slot object's name: one containing "Chair", with that capital, shows
// entry 0, and another name shows entry 1. Renaming slots or reordering the list changes the piece
// shown.
void MachineController::showMachineObject(const engine::GameObject& slot) {
  if (holding_Items_machineObject.size() < 2) return;
  const bool chair = slot.name().find("Chair") != std::string::npos;
  setShown(holding_Items_machineObject[0], chair);
  setShown(holding_Items_machineObject[1], !chair);
}

// Brings the machine to rest: the animation and log go off and the points come on. With several
// outputs, only groups that have goods get their point switched on here; points already on are not
// hidden.
void MachineController::finishProduction() {
  if (isMoreThenOne) {
    bool anyGoods = false;
    for (PickUpObejctDataClass& group : machinePickUpObjects)
      if (group.PickUpItemCount() > 0) {
        setPointShown(group.output_trigger.get(), true);
        anyGoods = true;
      }
    // A machine with several outputs points the player at its goods too, once they are there.
    if (anyGoods) showHintOnce();
  } else {
    setPointShown(output_trigger.get(), true);
    showHintOnce();
  }
  setGenerating(false);
  setShown(machine_log, false);
  setPointShown(input_trigger.get(), true);
}

void MachineController::showHintOnce() {
  // Both must hold: this machine has a hint at all, and the stored flag says it is still due.
  if (!isTutorial || !IsTutorial()) return;
  setShown(tutorialObj, true);
  IsTutorial(false);
}

void MachineController::setOutputPointsShown(bool on) {
  if (isMoreThenOne) {
    for (PickUpObejctDataClass& group : machinePickUpObjects) setPointShown(group.output_trigger.get(), on);
  } else {
    setPointShown(output_trigger.get(), on);
  }
}

void MachineController::setGenerating(bool on) {
  if (machine_Anim) machine_Anim->setBool("GeneratingItem", on);
}

// The label must not be null, which UpdateUI checks before calling. The count is written even when
// the panel or the game data is missing; only the colour needs them. 4 of 6 gives "4/6" in the
// normal colour, 6 of 6 the full one.
void MachineController::paint(MachineTrigger* point, engine::WorldLabel* label,
                              const std::vector<engine::Ref<engine::GameObject>>& slots) {
  const int filled = countShown(slots);
  const int total = static_cast<int>(slots.size());
  label->text = std::to_string(filled) + "/" + std::to_string(total);
  GameManager* manager = GameManager::Instance();
  GameData* data = manager ? manager->data_holder.get() : nullptr;
  if (!point || !point->boxPanel || !data) return;
  point->boxPanel->color = filled == total ? data->onMaxColour : data->onNormalColour;
}

void MachineController::UpdateUI() {
  // The text label decides: without one, the point's panel is not recoloured either.
  if (inputText) paint(input_trigger.get(), inputText.get(), inputRaw_itemes);
  if (isMoreThenOne) {
    for (PickUpObejctDataClass& group : machinePickUpObjects)
      if (group.outputText) paint(group.output_trigger.get(), group.outputText.get(), group.pickupItems);
  } else if (outputText) {
    paint(output_trigger.get(), outputText.get(), pickupItems);
  }
}

void MachineController::describe(engine::TypeDescriber<MachineController>& d) {
  d.field("input_trigger", &MachineController::input_trigger)
      .field("output_trigger", &MachineController::output_trigger)
      .field("machine_Anim", &MachineController::machine_Anim)
      .field("machine_objects", &MachineController::machine_objects)
      .field("machine_log", &MachineController::machine_log)
      .field("logs", &MachineController::logs)
      .field("isLogAvailable", &MachineController::isLogAvailable)
      .field("machineAnimRepeatCount", &MachineController::machineAnimRepeatCount)
      .field("machineAnimTimeInSec", &MachineController::machineAnimTimeInSec)
      .field("pickupItems", &MachineController::pickupItems)
      .field("pickUpItemCount", &MachineController::pickUpItemCount)
      .field("holding_Items", &MachineController::holding_Items)
      .field("holding_Items_machineObject", &MachineController::holding_Items_machineObject)
      .field("checkForMachineObject", &MachineController::checkForMachineObject)
      .field("isMachineElements", &MachineController::isMachineElements)
      .field("ElementsList", &MachineController::ElementsList)
      .field("inputRaw_itemes", &MachineController::inputRaw_itemes)
      .field("inputText", &MachineController::inputText)
      .field("outputText", &MachineController::outputText)
      .field("isMoreThenOne", &MachineController::isMoreThenOne)
      .field("machinePickUpObjects", &MachineController::machinePickUpObjects)
      .field("isTutorial", &MachineController::isTutorial)
      .field("tutorialObj", &MachineController::tutorialObj)
      .field("machineSound", &MachineController::machineSound)
      .field("temp_machineAnimCount", &MachineController::temp_machineAnimCount)
      .field("isMachineRunning", &MachineController::isMachineRunning)
      .method("UpdateUI", &MachineController::UpdateUI)
      .routine("StartMachineAnim", &MachineController::StartMachineAnim);
}

WOOLWOOD_COMPONENT(MachineController)

}  // namespace Generic
