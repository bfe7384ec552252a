#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when a pointer goes down on the widget.
// PointerDispatcher picks the receiver when the pointer goes down: the nearest object, from the
// widget hit upwards, with an active and enabled component implementing this interface.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& event) = 0;
};

}  // namespace engine
