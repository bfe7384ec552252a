/*
 * Keeps a character's hand objects in step with the kind it holds.
 */
#include "game/player/Player_CurrentStat.h"

namespace Generic {

void Player_CurrentStat::SetHoldingItem(Holding_item itemType) {
  currentHoldingItem = itemType;
  for (HoldingItemDetails& entry : holdingItemDetails) {
    engine::GameObject* object = entry.itemObject.get();
    if (!object) continue;
    // Each entry is hidden first and shown again on a match, so entries of different kinds must
    // not share an object: the later one would hide what the earlier one showed.
    object->setActive(false);
    if (itemType != Holding_item::none && entry.itemType == itemType) object->setActive(true);
  }
}

void Player_CurrentStat::DisableAllHoldingItems() {
  for (HoldingItemDetails& entry : holdingItemDetails)
    if (engine::GameObject* object = entry.itemObject.get()) object->setActive(false);
}

void Player_CurrentStat::describe(engine::RecordDescriber<Player_CurrentStat>& d) {
  d.field("currentStat", &Player_CurrentStat::currentStat)
      .field("currentHoldingItem", &Player_CurrentStat::currentHoldingItem)
      .field("holdingItemDetails", &Player_CurrentStat::holdingItemDetails);
}

}  // namespace Generic
