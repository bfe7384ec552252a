#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when a pointer being dragged from the widget moves (every
// frame it moves). PointerDispatcher picks the receiver when the pointer goes down: the nearest object, from
// the widget hit upwards, with an active and enabled component implementing this interface.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
