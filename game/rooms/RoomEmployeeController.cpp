#include "game/rooms/RoomEmployeeController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Generic {

engine::Transform* RoomEmployeeController::GetBinPosition() {
  if (binPositions.empty()) {
    engine::Log::error("room employee controller on " + gameObject().name() + " has no bin positions");
    return nullptr;
  }
  const int pick = world().random().range(0, static_cast<int>(binPositions.size()));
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
