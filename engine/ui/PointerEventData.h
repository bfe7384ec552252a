#pragma once

#include "engine/math/Types.h"

namespace engine {

// What a pointer event handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  Vec2 position{0.0f};       // where the pointer is now
  Vec2 delta{0.0f};          // its movement since the previous frame
  int pointerId = 0;         // the finger (the mouse is 0)
  int touchCount = 0;        // fingers on the screen this frame, this one included
  Vec2 pressPosition{0.0f};  // where it went down
};

}  // namespace engine
