#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"
#include "game/Generic/EnumClass.h"

namespace Generic {

// An item kind with the object that shows it. Three uses: the object shown in a character's hand,
// the template a carry stack copies for that kind (the game manager's table), and an item lying at a
// pick-up point with the kind a character receives for it.
struct HoldingItemDetails {
  Holding_item itemType = Holding_item::none;
  engine::Ref<engine::GameObject> itemObject;

  static void describe(engine::RecordDescriber<HoldingItemDetails>& d);
};

}  // namespace Generic
