/*
 * Turns anchors, pivot and transform into a frame by climbing the parents: frame() asks
 * parentFrame(), which calls frame() on the nearest ancestor rectangle until a canvas supplies the
 * root. Nothing is cached, so a query repeats the climb and sees current values. A caller that
 * already holds the parent's frame can use frameIn() to avoid it.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

WOOLWOOD_COMPONENT(UiRect)

void UiRect::describe(TypeDescriber<UiRect>& d) {
  d.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}

Canvas* UiRect::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
  return nullptr;
}

Vec2 UiRect::anchorPoint(const Rect& parent) const {
  // Across a parent from 0 to 200, anchors 0 and 1 with pivot 0.5 give 100; when the anchors
  // coincide the pivot has no effect.
  const Vec2 low = parent.min + anchorMin * parent.size();
  const Vec2 high = parent.min + anchorMax * parent.size();
  return low + (high - low) * pivot;
}

Vec2 UiRect::transformOffset() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

Vec2 UiRect::transformScale() const {
  const Vec3 s = transform().localScale();
  return {s.x, s.y};
}

UiFrame UiRect::frameIn(const UiFrame& parent) const {
  if (const Canvas* own = gameObject().getComponent<Canvas>()) return own->rootFrame();
  const Rect& area = parent.rect;
  // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180.
  const Vec2 size = (anchorMax - anchorMin) * area.size() + sizeDelta;
  const Vec2 pivotPoint = anchorPoint(area) + anchoredPosition;
  UiFrame frame;
  frame.rect = {pivotPoint - pivot * size, pivotPoint + (Vec2(1.0f) - pivot) * size};
  // In the parent's units, a point x of this rectangle lands at pivot + offset + scale * (x - pivot).
  const Vec2 scale = transformScale();
  frame.scale = parent.scale * scale;
  // Subtracting scale * pivotPoint keeps the pivot still while scaling: with the pivot at 100,
  // scale 2 and an identity parent, the offset is -100, so 100 stays at 100 and 110 lands at 120.
  frame.offset = parent.offset + parent.scale * (pivotPoint + transformOffset() - scale * pivotPoint);
  return frame;
}

UiFrame UiRect::parentFrame() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (const UiRect* rect = object.getComponent<UiRect>()) return rect->frame();
    if (const Canvas* c = object.getComponent<Canvas>()) return c->rootFrame();
  }
  return UiFrame{};
}

UiFrame UiRect::frame() const {
  if (const Canvas* own = gameObject().getComponent<Canvas>()) return own->rootFrame();
  return frameIn(parentFrame());
}

Vec2 UiRect::screenPivot() const {
  const UiFrame parent = parentFrame();
  return parent.toScreen(anchorPoint(parent.rect) + anchoredPosition + transformOffset());
}

void UiRect::moveToScreenPoint(Vec2 screenPoint) {
  const UiFrame parent = parentFrame();
  // Solves screenPivot() for anchoredPosition, so both must use the same terms.
  anchoredPosition = parent.fromScreen(screenPoint) - transformOffset() - anchorPoint(parent.rect);
}

}  // namespace engine
