#include "game/staff/Worker_currentStat.h"

#include <vector>

namespace Generic {

namespace {
// The inherited members, seen as members of the worker's record.
template <class V>
using Member = V Worker_currentStat::*;
}  // namespace

void Worker_currentStat::describe(engine::RecordDescriber<Worker_currentStat>& d) {
  d.field("currentStat", Member<Player_stat>{&Worker_currentStat::currentStat})
      .field("currentHoldingItem", Member<Holding_item>{&Worker_currentStat::currentHoldingItem})
      .field("holdingItemDetails",
             Member<std::vector<HoldingItemDetails>>{&Worker_currentStat::holdingItemDetails});
}

}  // namespace Generic
