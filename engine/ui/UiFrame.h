#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where an interface rectangle lies: its rectangle in its own layout units, and the mapping of those
// units to the screen (pixels, origin bottom-left) for a screen-space canvas, or to the canvas's own
// plane for a world-space canvas. Children lay out inside `rect` in the same units.
struct UiFrame {
  Rect rect;
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};

  Vec2 toScreen(Vec2 local) const { return local * scale + offset; }
  Vec2 fromScreen(Vec2 screen) const {
    return {scale.x != 0.0f ? (screen.x - offset.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (screen.y - offset.y) / scale.y : 0.0f};
  }
  Rect screenRect() const { return Rect::fromCorners(toScreen(rect.min), toScreen(rect.max)); }
};

}  // namespace engine
