#pragma once

#include "engine/scene/FieldTraits.h"
#include "game/player/Player_CurrentStat.h"

namespace Generic {

// A worker's carry state: hands empty or holding, the tool or item in its hands and the hand
// objects that show them. It behaves exactly like the player's (SetHoldingItem,
// DisableAllHoldingItems).
struct Worker_currentStat : Player_CurrentStat {
  static void describe(engine::RecordDescriber<Worker_currentStat>& d);
};

}  // namespace Generic
