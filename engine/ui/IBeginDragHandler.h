#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when a pointer that went down on the widget has moved past
// the drag threshold. PointerDispatcher picks the receiver when the pointer goes down: the nearest object,
// from the widget hit upwards, with an active and enabled component implementing this interface.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
