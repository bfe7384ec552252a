#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiText.h"

namespace engine {
class Canvas;
class GameObject;
class World;
}  // namespace engine

namespace render {

// An interface image as drawn: `shown` is the part its fill amount leaves, `full` the whole
// rectangle the picture is laid on (so a round sprite is cut, not squeezed, by a fill).
struct InterfaceImage {
  engine::Rect shown;
  engine::Rect full;
  engine::Color color;
  bool round = false;       // the "circle" sprite: the ellipse inside `full`
  float radialFill = 1.0f;  // below 1: a pie from 12 o'clock, clockwise, over that share
};

// An interface label as drawn: text baked at `pixelHeight` and shown `scale` times that (the
// widget's own transform scale, for a press or pulse), placed in `rect` by `alignment`.
struct InterfaceText {
  engine::Rect rect;
  std::string_view text;  // the label's visible text; valid while the scene is unchanged
  engine::Color color;
  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
  int pixelHeight = 0;
  float scale = 1.0f;
};

using InterfaceItem = std::variant<InterfaceImage, InterfaceText>;

// What the interface draws this frame, bottom to top: the screen-space canvases' images and labels
// in pixels of the frame being drawn, origin at its bottom-left corner (the engine's screen
// convention). Canvases go by sortOrder, then hierarchy order; inside a canvas parents come before
// their children and earlier siblings before later ones, as the pointer dispatcher stacks them.
// Inactive objects and disabled widgets draw nothing. When the frame's size differs from the
// screen size the canvases laid out for (the input model's, told by the window a frame late after a
// resize), the interface is stretched to the frame. World-space canvases are not drawn here.
class InterfaceDrawList {
 public:
  void collect(const engine::World& world, engine::Vec2 frameSize);
  const std::vector<InterfaceItem>& items() const { return items_; }

 private:
  struct CanvasContext {
    engine::Vec2 stretch{1.0f};  // frame pixels per screen pixel
    float canvasScale = 1.0f;    // screen pixels per canvas unit
  };
  void collectCanvas(const engine::Canvas& canvas, engine::Vec2 frameSize);
  void visit(const engine::GameObject& object, const engine::UiFrame& parentFrame, bool canvasRoot,
             const CanvasContext& context);
  void addWidgets(const engine::GameObject& object, const engine::UiFrame& frame,
                  const CanvasContext& context);

  std::vector<InterfaceItem> items_;
};

}  // namespace render
