/*
 * Grows a pile one item per cycle and hides taken items after a delay. update turns the woodCut
 * signal into a generateItem routine, which shows temptree, waits RechargeTime, raises the count
 * and has spawnOnStack show a slot. emptyStack lowers the count at once, while the slot at
 * LastStackNumber is hidden kHideDelay later, so the count and the shown slots differ in between.
 */
#include "game/workshop/containers/Stack.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace workshop {

namespace {
constexpr double kHideDelay = 0.5;
}

void Stack::update() {
  CanTakeItem = CurrentNumberOfitems != 0;
  // A signal that comes while generating is set is not lost: woodCut stays true and starts a cycle
  // once generating falls.
  if (woodCut && !generating) {
    woodCut = false;
    generating = false;
    startRoutine(generateItem());
  }
}

void Stack::generateNewItem() {
  generating = true;
  startRoutine(generateItem());
}

void Stack::stackPrductGrowth() {
  if (engine::GameObject* growing = temptree.get()) growing->setActive(true);
}

engine::Routine Stack::generateItem() {
  stackPrductGrowth();
  co_await engine::WaitForSeconds{RechargeTime};
  // A full pile grows nothing: the count never outruns the slots that show it.
  if (firstHiddenSlot(Items) >= 0) {
    // spawnOnStack shows a slot but leaves the count alone, so it is raised here.
    ++CurrentNumberOfitems;
    spawnOnStack();
  } else if (engine::GameObject* growing = temptree.get()) {
    growing->setActive(false);
  }
  // The second wait holds back the next harvest: with RechargeTime 1 the item appears after 1
  // second and update starts no new cycle until 2 seconds have passed.
  generating = true;
  co_await engine::WaitForSeconds{RechargeTime};
  generating = false;
}

void Stack::spawnOnStack() {
  const int slot = firstHiddenSlot(Items);
  if (slot >= 0) {
    showSlot(Items, slot, true);
    LastStackNumber = slot;
    if (engine::GameObject* growing = temptree.get()) growing->setActive(false);
  }
  engine::Log::info("spawned one item");
}

void Stack::startEmptyStackAnimation() { startRoutine(emptyStackAnimation()); }

engine::Routine Stack::emptyStackAnimation() {
  co_await engine::WaitForSeconds{kHideDelay};
  showSlot(Items, LastStackNumber, false);
  // With no growth in between, takes starting at LastStackNumber 2 hide slots 2, 1 and 0; the
  // floor keeps the index from going negative after the last.
  LastStackNumber = std::max(0, LastStackNumber - 1);
}

void Stack::emptyStack(int toEmpty) {
  CurrentNumberOfitems -= toEmpty;
  startEmptyStackAnimation();
}

void Stack::describe(engine::TypeDescriber<Stack>& d) {
  d.field("typeOfObjectContaining", &Stack::typeOfObjectContaining)
      .field("typeOfMaterialContaining", &Stack::typeOfMaterialContaining)
      .field("GenerateNewItem", &Stack::GenerateNewItem)
      .field("CanTakeItem", &Stack::CanTakeItem)
      .field("generating", &Stack::generating)
      .field("woodCut", &Stack::woodCut)
      .field("CurrentNumberOfitems", &Stack::CurrentNumberOfitems)
      .field("NumberOfItemsToGenerate", &Stack::NumberOfItemsToGenerate)
      .field("RechargeTime", &Stack::RechargeTime)
      .field("CountOfProductSteps", &Stack::CountOfProductSteps)
      .field("Items", &Stack::Items)
      .field("StackGrowthItems", &Stack::StackGrowthItems)
      .field("temptree", &Stack::temptree)
      .field("LastStackNumber", &Stack::LastStackNumber)
      .method("setWoodCut", &Stack::setWoodCut)
      .method("generateNewItem", &Stack::generateNewItem)
      .method("emptyStack", &Stack::emptyStack)
      .method("spawnOnStack", &Stack::spawnOnStack);
}

WOOLWOOD_COMPONENT(Stack)

}  // namespace workshop
