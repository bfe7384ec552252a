#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine::testing {

// A screen-space canvas at the root.
inline Canvas& makeCanvas(World& world, const char* name = "Canvas", int sortOrder = 0) {
  Canvas& canvas = *world.createObject(name).addComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

// A rectangle anchored and pivoted at its parent's lower-left corner, so that `position` is its
// lower-left corner in canvas units; with an image (hit by the pointer) unless `image` is false.
inline UiRect& makeWidget(World& world, const char* name, Component& parent, Vec2 position, Vec2 size,
                          bool image = true) {
  GameObject& object = world.createObject(name, &parent.transform());
  UiRect& rect = *object.addComponent<UiRect>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  if (image) object.addComponent<UiImage>();
  return rect;
}

}  // namespace engine::testing
