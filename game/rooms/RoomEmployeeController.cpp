/*
 * Picks the next destination for a room's worker and returns it as a transform; moving the worker
 * and the goods is left to the caller. An empty-handed worker gets a random choice among harvest
 * spots, piles and machine outputs, while a loaded one gets a shelf, a delivery point or a bin for
 * its kind. Both checks fill the shared scratch list candidates_, so each clears it before use and
 * nothing in it outlives the call. Machine goods are offered only after shelfTakes has looked at
 * the shelves, which ties fetching to delivering.
 */
#include "game/rooms/RoomEmployeeController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/machines/MachineTrigger.h"
#include "game/player/PickUpObject.h"

namespace Generic {

// Every candidate weighs the same: with one ready spot, two piles and one machine point, each has
// a chance of one in four. An empty list gives null.
engine::Transform* RoomEmployeeController::TaskAvailavilityCheck() {
  candidates_.clear();
  addHarvestCandidates(candidates_);
  addMachineCandidates(candidates_);
  return pickOne(candidates_);
}

// The first ready harvest spot (at most one), then the first standing pile of each sub-room's area.
void RoomEmployeeController::addHarvestCandidates(std::vector<engine::Transform*>& candidates) {
  for (engine::Ref<SubRoomAreaManager>& sub : subRooms) {
    ISubRoomArea* area = sub ? sub->subRoom.get() : nullptr;
    engine::GameObject* ready = area ? area->getAreaActive() : nullptr;
    // A ready area without an area object is passed over, so a later sub-room can still supply the
    // spot.
    if (ready && ready->activeInHierarchy() && sub->subRoomArea_object) {
      candidates.push_back(&sub->subRoomArea_object->transform());
      break;
    }
  }
  // This pass ignores readiness, so one sub-room can add both its harvest spot and a pile. The
  // break leaves only the inner loop, and the next sub-room still gets its turn.
  for (engine::Ref<SubRoomAreaManager>& sub : subRooms) {
    ISubRoomArea* area = sub ? sub->subRoom.get() : nullptr;
    if (!area) continue;
    for (const engine::Ref<PickUpObject>& pile : area->getPickUpObjects()) {
      if (!pile || !pile->gameObject().activeInHierarchy()) continue;
      candidates.push_back(&pile->transform());
      break;
    }
  }
}

namespace {
bool anyShown(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  for (const engine::Ref<engine::GameObject>& slot : slots)
    if (slot && slot->activeSelf()) return true;
  return false;
}

engine::Transform* openPoint(const engine::Ref<MachineTrigger>& point) {
  return point && point->gameObject().activeInHierarchy() ? &point->transform() : nullptr;
}
}  // namespace

// The machine's output points that hold finished goods a shelf can take now: one per output group,
// or its single one. Goods for a locked or full shelf stay in the machine; fetching them would only
// leave the worker waiting at a point that refuses it, or standing with a load nobody takes.
void RoomEmployeeController::addMachineCandidates(std::vector<engine::Transform*>& candidates) {
  MachineController* made = machine.get();
  if (!made) return;
  // Only the first listed kind is tested against the shelves; an output that lists no kinds counts
  // as wanted.
  auto wanted = [this](const std::vector<Holding_item>& kinds) {
    return kinds.empty() || shelfTakes(kinds.front());
  };
  if (made->isMoreThenOne) {
    for (const PickUpObejctDataClass& group : made->machinePickUpObjects)
      if (engine::Transform* point = openPoint(group.output_trigger);
          point && anyShown(group.pickupItems) && wanted(group.holding_Items))
        candidates.push_back(point);
    return;
  }
  if (engine::Transform* point = openPoint(made->output_trigger);
      point && anyShown(made->pickupItems) && wanted(made->holding_Items))
    candidates.push_back(point);
}

// The first shelf selling the kind decides alone: if it is closed or full the answer is false,
// even if a later shelf sells the same kind.
bool RoomEmployeeController::shelfTakes(Holding_item kind) const {
  for (const engine::Ref<StoreSectionArea>& shelf : storeDropPoints)
    if (shelf && shelf->itemType == kind)
      return shelf->gameObject().activeInHierarchy() && shelf->GetNonActiveRawObjectCount() > 0;
  return true;  // goods no shelf of this room sells go wherever their delivery entry says
}

engine::Transform* RoomEmployeeController::pickOne(const std::vector<engine::Transform*>& candidates) {
  // The empty case must leave first, because a range of 0 to 0 holds no valid index.
  if (candidates.empty()) return nullptr;
  const int pick = world().random().range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(pick)];
}

engine::Transform* RoomEmployeeController::TaskAvailavilityCheck(Holding_item holdingItem) {
  const ObjectPutData* delivery = nullptr;
  for (const ObjectPutData& entry : deliveriesData)
    if (entry.holdingItem == holdingItem) {
      delivery = &entry;
      break;
    }
  // A kind without a delivery entry goes to a bin before any shelf is looked at.
  if (!delivery) return GetBinPosition();
  for (engine::Ref<StoreSectionArea>& shelf : storeDropPoints) {
    if (!shelf || shelf->itemType != holdingItem) continue;
    // A full shelf sends the load straight to a bin; later shelves and the entry's destination
    // points are not tried.
    return shelf->GetNonActiveRawObjectCount() > 0 ? &shelf->transform() : GetBinPosition();
  }
  candidates_.clear();
  for (const engine::Ref<engine::Transform>& point : delivery->destinationPoints)
    if (point && point->gameObject().activeInHierarchy()) candidates_.push_back(point.get());
  engine::Transform* chosen = pickOne(candidates_);
  return chosen ? chosen : GetBinPosition();
}

engine::Transform* RoomEmployeeController::GetBinPosition() {
  if (binPositions.empty()) {
    engine::Log::error("room employee controller on " + gameObject().name() + " has no bin positions");
    return nullptr;
  }
  const int pick = world().random().range(0, static_cast<int>(binPositions.size()));
  // The chosen handle may be empty, so null is possible here too.
  return binPositions[static_cast<std::size_t>(pick)].get();
}

void RoomEmployeeController::describe(engine::TypeDescriber<RoomEmployeeController>& d) {
  d.field("machine", &RoomEmployeeController::machine)
      .field("subRooms", &RoomEmployeeController::subRooms)
      .field("storeDropPoints", &RoomEmployeeController::storeDropPoints)
      .field("deliveriesData", &RoomEmployeeController::deliveriesData)
      .field("binPositions", &RoomEmployeeController::binPositions);
}

WOOLWOOD_COMPONENT(RoomEmployeeController)

}  // namespace Generic
