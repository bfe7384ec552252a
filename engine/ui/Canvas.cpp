/*
 * Works out how an interface canvas maps to the screen or to a panel in the world. Layout starts
 * at rootFrame(), which for a screen-space canvas divides screenSize() by scaleFactor(). Nothing
 * is cached, so a changed screen or field takes effect on the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

WOOLWOOD_COMPONENT(Canvas)

void Canvas::describe(TypeDescriber<Canvas>& d) {
  d.field("renderMode", &Canvas::renderMode)
      .field("scaleMode", &Canvas::scaleMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("constantScale", &Canvas::constantScale)
      .field("sortOrder", &Canvas::sortOrder);
}

Vec2 Canvas::screenSize() const {
  // Only looks the input model up: layout may be asked for inside a frame's system hooks, where
  // adding a system is not allowed.
  if (const Input* input = world().system<Input>()) return input->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return 1.0f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
  const Vec2 screen = screenSize();
  // The logarithms below need positive ratios and rootFrame() divides by the result, so an empty
  // screen or reference gives 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // A 1080 x 960 screen over a 540 x 960 reference gives logarithms 1 and 0; a match of 0.5 then
  // yields 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiFrame Canvas::rootFrame() const {
  UiFrame frame;
  if (isScreenSpace()) {
    const float scale = scaleFactor();
    frame.rect = {Vec2(0.0f), screenSize() / scale};
    frame.scale = Vec2(scale);
  } else {
    frame.rect = {-referenceResolution * 0.5f, referenceResolution * 0.5f};
  }
  return frame;
}

}  // namespace engine
