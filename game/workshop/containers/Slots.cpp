/*
 * Treats the active state of each slot object as the record of which places are filled. An empty
 * reference is neither shown nor hidden, so the searches and the count pass over it.
 */
#include "game/workshop/containers/Slots.h"

namespace workshop {

int firstHiddenSlot(const SlotRow& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && !slots[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

int lastShownSlot(const SlotRow& slots) {
  // The test comes before the decrement, so the unsigned index reaches 0 and stops without
  // wrapping.
  for (std::size_t i = slots.size(); i-- > 0;)
    if (slots[i] && slots[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

int shownSlots(const SlotRow& slots) {
  int count = 0;
  for (const auto& slot : slots)
    if (slot && slot->activeSelf()) ++count;
  return count;
}

void showSlot(const SlotRow& slots, int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  if (engine::GameObject* slot = slots[static_cast<std::size_t>(index)].get()) slot->setActive(shown);
}

}  // namespace workshop
