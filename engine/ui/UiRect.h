#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;

// An interface rectangle, laid out inside its parent rectangle (the nearest ancestor with a UiRect
// or a Canvas; objects without either between them are passed through).
//
// The anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right). With both
// anchors at one point the rectangle has the size sizeDelta and its pivot sits anchoredPosition
// away from that point; with anchors apart the rectangle stretches with the parent, sizeDelta
// being what it has more than the anchored area. The pivot is a fraction of the rectangle itself.
//
// The object's transform adds to that: its local position (x, y, in canvas units) moves the
// rectangle and its local scale (x, y) scales it and its children around the pivot; rotation is
// ignored. Tweens of the transform thus move and scale widgets. The rectangle on a canvas's own
// object is the canvas's whole area whatever its values.
class UiRect final : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  static void describe(TypeDescriber<UiRect>& d);

  // The canvas this rectangle belongs to: on its object or the nearest ancestor; null outside any.
  Canvas* canvas() const;
  // This rectangle's frame, given its parent's frame.
  UiFrame frameIn(const UiFrame& parent) const;
  // The frame its parent lays it out in (an empty frame at the origin outside any canvas).
  UiFrame parentFrame() const;
  UiFrame frame() const;
  // The rectangle on the screen in pixels (on the canvas's plane for a world-space canvas).
  Rect screenRect() const { return frame().screenRect(); }
  bool containsScreenPoint(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }
  // Where the pivot is on the screen.
  Vec2 screenPivot() const;
  // Sets anchoredPosition so that the pivot lands on `screenPoint`.
  void moveToScreenPoint(Vec2 screenPoint);

 private:
  // Anchor reference point of the pivot inside the parent rectangle.
  Vec2 anchorPoint(const Rect& parent) const;
  Vec2 transformOffset() const;
  Vec2 transformScale() const;
};

}  // namespace engine
