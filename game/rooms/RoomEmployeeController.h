#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/rooms/ObjectPutData.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// What a room offers its workers: the machine, the harvest sub-rooms, the shop sections they stock,
// where each carried kind may go and the bins where a stack is emptied.
class RoomEmployeeController : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> machine;  // the room's machine
  std::vector<engine::Ref<SubRoomAreaManager>> subRooms;
  std::vector<engine::Ref<StoreSectionArea>> storeDropPoints;
  std::vector<ObjectPutData> deliveriesData;
  std::vector<engine::Ref<engine::Transform>> binPositions;

  // One of the bins, each equally likely; none (with an error) when the room lists none.
  engine::Transform* GetBinPosition();

  static void describe(engine::TypeDescriber<RoomEmployeeController>& d);
};

}  // namespace Generic
