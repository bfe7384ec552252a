#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/harvest/Harvester.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// The rules every harvest area (trees, sheep) follows alike, whatever it grows.

// A sub-room told the area its produce has grown: one of the grown sub-rooms, each equally likely;
// none (with a warning naming `area`) when none of them is grown.
SubRoomAreaManager* ChooseGrownSubRoom(engine::World& world, const std::string& area,
                                       const std::vector<engine::Ref<SubRoomAreaManager>>& subRooms);

// Whether a heap of the last harvest still lies in the area; each lying heap calls `recheck` on
// `area` again once it has been emptied.
template <class Area>
bool HeapsStillLying(const std::vector<engine::Ref<PickUpObject>>& heaps, Area& area,
                     void (Area::*recheck)()) {
  bool lying = false;
  for (const engine::Ref<PickUpObject>& heap : heaps) {
    if (!heap || !heap->isActiveAndEnabled()) continue;
    lying = true;
    engine::Log::info("ovj name : ", heap->gameObject().name());
    heap->OnCollection.subscribe(&area, recheck);
  }
  return lying;
}

// Leads `harvester` to the sub-room's harvest spot over `seconds` (or holds it where it stands when
// the sub-room has no spot), tool in hand and walking; `onArrival` runs once it is there, unless
// `area` (whose callback it is) has been destroyed meanwhile.
void WalkToHarvestSpot(const Harvester& harvester, const SubRoomAreaManager& sub, float seconds,
                       const engine::Object& area, std::function<void()> onArrival);

// Nothing can be harvested: no sub-room is chosen, a harvest is under way, or the chosen sub-room's
// heap has not been collected yet.
bool HarvestBlocked(const SubRoomAreaManager* chosen, bool alreadyTrigger);

}  // namespace Generic
