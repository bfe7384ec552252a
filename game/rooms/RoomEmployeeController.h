#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/machines/MachineController.h"
#include "game/rooms/ObjectPutData.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// What a room offers its workers: the machine, the harvest sub-rooms, the shop sections they stock,
// where each carried kind may go and the bins where a stack is emptied.
class RoomEmployeeController : public engine::Behaviour {
 public:
  engine::Ref<MachineController> machine;  // the room's machine
  std::vector<engine::Ref<SubRoomAreaManager>> subRooms;
  std::vector<engine::Ref<StoreSectionArea>> storeDropPoints;
  std::vector<ObjectPutData> deliveriesData;
  std::vector<engine::Ref<engine::Transform>> binPositions;

  // Where an empty-handed worker may go next: a ready harvest spot, a pile left by a harvest, or
  // the machine's goods that a shelf can take now; one of them at random, none when there is
  // nothing to fetch.
  engine::Transform* TaskAvailavilityCheck();
  // Where a worker carrying `holdingItem` takes it: the shelf that sells it (a bin when that shelf is
  // full), else a delivery point for the kind, else a bin. A worker keeps to one room's round, and a
  // load held until a shelf frees would keep it from that round's other work (the leaves the sheep
  // wait for); so goods are fetched only while their shelf can take them (see above), and a load that
  // still finds its shelf full goes to the bin.
  engine::Transform* TaskAvailavilityCheck(Holding_item holdingItem);
  // One of the bins, each equally likely; none (with an error) when the room lists none.
  engine::Transform* GetBinPosition();

  static void describe(engine::TypeDescriber<RoomEmployeeController>& d);

 private:
  void addHarvestCandidates(std::vector<engine::Transform*>& candidates);
  void addMachineCandidates(std::vector<engine::Transform*>& candidates);
  engine::Transform* pickOne(const std::vector<engine::Transform*>& candidates);
  // Whether goods of `kind` fetched now could be delivered: their shelf is open and has room.
  bool shelfTakes(Holding_item kind) const;

  std::vector<engine::Transform*> candidates_;  // scratch of the checks above, kept for its capacity
};

}  // namespace Generic
