#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when a pointer goes down and up on the widget without
// starting a drag. PointerDispatcher picks the receiver when the pointer goes down: the nearest object, from
// the widget hit upwards, with an active and enabled component implementing this interface.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
