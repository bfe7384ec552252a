/*
 * Runs a shelf whose slots change kShowDelay after the request. addToStack raises arriving_ at
 * once and its routine later shows the first hidden slot; takeHighest picks a slot, which
 * removeFromStack notes in leaving_ until its routine hides it. Because roomLeft and takeHighest
 * read these two records, requests that overlap within the delay do not count on the same place.
 * totalItems rises with each product shown and is not lowered when a slot is hidden.
 */
#include "game/workshop/containers/ProductStacks.h"

#include <algorithm>

namespace workshop {

void ProductStacks::update() {
  if (CurrentNumberOfitems <= NumberOfItemsICanHold)
    CanAddItems = CurrentNumberOfitems < NumberOfItemsICanHold;
  CanGiveItems = CurrentNumberOfitems > 0;
}

void ProductStacks::onDisable() {
  // Without this, an interrupted delivery would lower roomLeft for good and takeHighest would keep
  // passing over a claimed slot.
  arriving_ = 0;
  leaving_.clear();
}

// Holding 4, with 2 shown and 1 on its way, leaves room for 1.
int ProductStacks::roomLeft() const { return NumberOfItemsICanHold - CurrentNumberOfitems - arriving_; }

void ProductStacks::addToStack() {
  ++arriving_;
  startRoutine(addToStackAnim());
}

engine::Routine ProductStacks::addToStackAnim() {
  co_await engine::WaitForSeconds{kShowDelay};
  // Lowered before the slot search, so a delivery that finds no hidden slot still gives its
  // reserved room back.
  --arriving_;
  const int slot = firstHiddenSlot(TableStack);
  if (slot < 0) co_return;
  showSlot(TableStack, slot, true);
  LastStackNumber = slot;
  ++CurrentNumberOfitems;
  ++totalItems;
}

void ProductStacks::removeFromStack(int slot) {
  leaving_.push_back(slot);
  startRoutine(removeToStackAnim(slot));
}

void ProductStacks::takeHighest() {
  for (int slot = static_cast<int>(TableStack.size()) - 1; slot >= 0; --slot) {
    const auto& object = TableStack[static_cast<std::size_t>(slot)];
    // With slots 0 to 2 shown and 2 already claimed, the take goes to slot 1. If every shown slot
    // is claimed, nothing happens.
    const bool claimed = std::find(leaving_.begin(), leaving_.end(), slot) != leaving_.end();
    if (object && object->activeSelf() && !claimed) {
      removeFromStack(slot);
      return;
    }
  }
}

engine::Routine ProductStacks::removeToStackAnim(int slot) {
  co_await engine::WaitForSeconds{kShowDelay};
  if (auto it = std::find(leaving_.begin(), leaving_.end(), slot); it != leaving_.end()) leaving_.erase(it);
  if (slot < 0 || slot >= static_cast<int>(TableStack.size())) co_return;
  engine::GameObject* object = TableStack[static_cast<std::size_t>(slot)].get();
  // If the same slot was requested twice, the second routine finds it hidden and ends here, so the
  // count drops only once.
  if (!object || !object->activeSelf()) co_return;
  object->setActive(false);
  --CurrentNumberOfitems;
  LastStackNumber = slot;
}

void ProductStacks::describe(engine::TypeDescriber<ProductStacks>& d) {
  d.field("typeOfObjectContaining", &ProductStacks::typeOfObjectContaining)
      .field("typeOfMaterialContaining", &ProductStacks::typeOfMaterialContaining)
      .field("CurrentNumberOfitems", &ProductStacks::CurrentNumberOfitems)
      .field("NumberOfItemsICanHold", &ProductStacks::NumberOfItemsICanHold)
      .field("LastStackNumber", &ProductStacks::LastStackNumber)
      .field("CanAddItems", &ProductStacks::CanAddItems)
      .field("CanGiveItems", &ProductStacks::CanGiveItems)
      .field("TableStack", &ProductStacks::TableStack)
      .field("objectHolder", &ProductStacks::objectHolder)
      .field("totalItems", &ProductStacks::totalItems)
      .field("i", &ProductStacks::i)
      .method("addToStack", &ProductStacks::addToStack)
      .method("removeFromStack", &ProductStacks::removeFromStack)
      .method("ResetStackTotalCount", &ProductStacks::ResetStackTotalCount);
}

WOOLWOOD_COMPONENT(ProductStacks)

}  // namespace workshop
