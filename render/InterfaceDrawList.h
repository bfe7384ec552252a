#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiText.h"

namespace engine {
class BubbleArea;
class Camera;
class Canvas;
class ScreenBubble;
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
  bool round = false;         // the "circle" sprite: the ellipse inside `full`
  float radialFill = 1.0f;    // below 1: a pie from 12 o'clock, clockwise, over that share
  float cornerRadius = 0.0f;  // frame pixels: a plain image's rounded corners
};

// An interface label as drawn: text baked at `pixelHeight` and shown `scale` times that (the
// widget's own transform scale, for a press or pulse), placed in `rect` by `alignment`.
struct InterfaceText {
  engine::Rect rect;
  std::string_view text;  // the visible text; valid while the scene and the list are unchanged
  engine::Color color;
  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
  int pixelHeight = 0;
  float scale = 1.0f;
};

using InterfaceItem = std::variant<InterfaceImage, InterfaceText>;

// The size in pixels of a block of text (lines split by '\n') at a pixel height: the widest line
// and the height of all lines.
using TextMeasure = std::function<engine::Vec2(std::string_view text, int pixelHeight)>;

// What the interface draws this frame, bottom to top: the screen-space canvases' images and labels
// in pixels of the frame being drawn, origin at its bottom-left corner (the engine's screen
// convention). Canvases go by sortOrder, then hierarchy order; inside a canvas parents come before
// their children and earlier siblings before later ones, as the pointer dispatcher stacks them.
// Inactive objects and disabled widgets draw nothing. When the frame's size differs from the
// screen size the canvases laid out for (the input model's, told by the window a frame late after a
// resize), the interface is stretched to the frame. World-space canvases are not drawn here.
//
// Under the canvases come the screen bubbles (ScreenBubble) of the world, far ones first: each
// over its object's place as the main camera sees it, wrapped and moved to stay inside the frame,
// and left out while that place is behind the camera or off the frame; bubbles that would cover
// each other are stacked upwards. A scene's BubbleArea keeps them under the screen's top bar (and
// leaves out those over places behind it) and off the one thing it keeps in sight. Images with an
// InterfaceIcons sprite become the shapes of their picture.
class InterfaceDrawList {
 public:
  // Without a measure, text is taken to be kFallbackAdvance of its pixel height per character.
  void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  void collect(const engine::World& world, engine::Vec2 frameSize);
  const std::vector<InterfaceItem>& items() const { return items_; }

  static constexpr float kFallbackAdvance = 0.6f;
  static constexpr float kFallbackLineHeight = 1.2f;
  // Pixels kept free between a bubble and the frame's edges, at the reference size.
  static constexpr float kBubbleMargin = 8.0f;
  // Height of a bubble's tail: its panel's lower edge stands this far over its object's place.
  static constexpr float kBubbleTail = 12.0f;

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
  void addImage(const InterfaceImage& image, std::string_view sprite);
  // A bubble placed on the frame, before it is drawn.
  struct BubbleLayout {
    const engine::ScreenBubble* bubble = nullptr;
    engine::Vec2 anchor{0.0f};  // its object's place, frame pixels
    float distance = 0.0f;      // from the eye
    std::string_view text;      // wrapped
    engine::Vec2 textSize{0.0f};
    engine::Rect panel;
    float padding = 0.0f, icon = 0.0f, gap = 0.0f;
    int pixelHeight = 1;
    bool leftOut = false;  // no free place near its object: not drawn this frame
  };
  void collectBubbles(const engine::World& world, engine::Vec2 frameSize);
  // `bar`: frame pixels along the top that bubbles keep clear of (the screen's bar).
  BubbleLayout layBubble(const engine::ScreenBubble& bubble, engine::Vec2 anchor, float distance,
                         engine::Vec2 frameSize, float bar, float scale);
  static std::optional<engine::Rect> keptInSight(const engine::BubbleArea* area, const engine::Camera& camera,
                                                 engine::Vec2 frameSize, float scale);
  // What bubbles stand clear of: the kept thing in sight and the widgets the area names.
  static std::vector<engine::Rect> keptClear(const engine::BubbleArea* area, const engine::Camera& camera,
                                             engine::Vec2 frameSize, float scale);
  static void spreadBubbles(std::vector<BubbleLayout>& bubbles, const std::vector<engine::Rect>& kept,
                            engine::Vec2 frameSize, float bar, float scale);
  void addBubble(const BubbleLayout& bubble, float scale);
  engine::Vec2 measure(std::string_view text, int pixelHeight) const;
  // `text` broken at spaces into lines no wider than `width` (a longer word keeps a line of its own),
  // as even in length as that many lines can be.
  std::string wrap(std::string_view text, int pixelHeight, float width) const;
  std::string wrapGreedy(std::string_view text, int pixelHeight, float width) const;

  std::vector<InterfaceItem> items_;
  std::vector<InterfaceImage> shapes_;  // an icon's shapes, reused between images
  std::deque<std::string> texts_;       // wrapped bubble texts; a deque keeps the views valid
  TextMeasure measure_;
};

}  // namespace render
