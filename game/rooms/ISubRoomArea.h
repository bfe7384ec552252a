#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/PickUpObject.h"

namespace Generic {

// What a harvest area (trees, sheep) offers to its sub-room and to the workers. A sub-room finds it
// as the component on its area object that implements this interface.
class ISubRoomArea {
 public:
  virtual ~ISubRoomArea() = default;

  // The sub-room's growth timer has run out: the produce is ready.
  virtual void OnGrowthAreaComplete() = 0;
  // The area's ready marker, active exactly while the area can be harvested.
  virtual engine::GameObject* getAreaActive() = 0;
  // The heaps the area leaves (an empty handle is no heap); workers collect the active ones.
  virtual const std::vector<engine::Ref<PickUpObject>>& getPickUpObjects() = 0;
};

}  // namespace Generic
