#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiFrame.h"

namespace engine {

enum class CanvasRenderMode {
  ScreenSpace,  // drawn over the scene, laid out on the screen
  WorldSpace,   // a flat panel placed in the scene by its object's transform
};

enum class CanvasScaleMode {
  ConstantPixelSize,    // `constantScale` screen pixels per canvas unit
  ScaleWithScreenSize,  // the reference resolution stretched to the screen
};

template <>
struct EnumTraits<CanvasRenderMode> {
  using E = CanvasRenderMode;
  static constexpr std::string_view typeName = "CanvasRenderMode";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(ScreenSpace), ENGINE_ENUM_ENTRY(WorldSpace)};
};

template <>
struct EnumTraits<CanvasScaleMode> {
  using E = CanvasScaleMode;
  static constexpr std::string_view typeName = "CanvasScaleMode";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(ConstantPixelSize),
                                      ENGINE_ENUM_ENTRY(ScaleWithScreenSize)};
};

// The root of a tree of interface rectangles (UiRect on the object's descendants).
//
// Screen space: the canvas covers the whole screen. Layout happens in canvas units; with
// ScaleWithScreenSize one canvas unit is scaleFactor() screen pixels, chosen so that the reference
// resolution (540 x 960, portrait) fits the screen, blending between matching the width
// (matchWidthOrHeight 0) and the height (1) logarithmically. Screen positions are pixels with the
// origin at the bottom-left corner. Canvases draw and take hits by sortOrder (higher on top), then
// in hierarchy order (later on top).
//
// World space: the canvas is a referenceResolution-sized panel centred on its object, one canvas
// unit per unit of the object's local space (scale the object to size it in the world). Its
// rectangles' frames map to that local plane (x right, y up); the renderer places it with the
// object's transform. World-space canvases take no pointer hits.
//
// A canvas is always a root of layout: one placed under another lays out on its own.
class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{540.0f, 960.0f};
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1.0f;
  int sortOrder = 0;

  static void describe(TypeDescriber<Canvas>& d);

  bool isScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpace; }
  // The screen in pixels: the world's input model's, else the reference resolution.
  Vec2 screenSize() const;
  // Screen pixels per canvas unit (1 for a world-space canvas).
  float scaleFactor() const;
  // The frame the canvas's rectangles lay out in.
  UiFrame rootFrame() const;
};

}  // namespace engine
