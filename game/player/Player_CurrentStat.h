#pragma once

#include <vector>

#include "engine/scene/FieldTraits.h"
#include "game/Generic/EnumClass.h"
#include "game/player/HoldingItemDetails.h"

namespace Generic {

// What a character holds: whether its carry stack is loaded, and which hand-held object it shows.
struct Player_CurrentStat {
  Player_stat currentStat = Player_stat::normal;
  Holding_item currentHoldingItem = Holding_item::none;
  std::vector<HoldingItemDetails> holdingItemDetails;  // one entry per kind that can be in the hand

  // Shows exactly the hand objects of `itemType` (every entry of that kind); none hides them all.
  void SetHoldingItem(Holding_item itemType);
  // Hides every hand object; the remembered kind stays as it is.
  void DisableAllHoldingItems();

  static void describe(engine::RecordDescriber<Player_CurrentStat>& d);
};

}  // namespace Generic
