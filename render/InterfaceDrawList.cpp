#include "render/InterfaceDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace render {

namespace {

constexpr const char* kRoundSprite = "circle";

engine::Rect stretched(const engine::Rect& rect, engine::Vec2 stretch) {
  return engine::Rect{rect.min * stretch, rect.max * stretch};
}

}  // namespace

void InterfaceDrawList::collect(const engine::World& world, engine::Vec2 frameSize) {
  items_.clear();
  std::vector<engine::Canvas*> canvases = world.findObjectsOfType<engine::Canvas>();
  std::erase_if(canvases,
                [](const engine::Canvas* c) { return !c->isActiveAndEnabled() || !c->isScreenSpace(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortOrder < b->sortOrder;
  });
  for (const engine::Canvas* canvas : canvases) collectCanvas(*canvas, frameSize);
}

void InterfaceDrawList::collectCanvas(const engine::Canvas& canvas, engine::Vec2 frameSize) {
  const engine::Vec2 screen = canvas.screenSize();
  CanvasContext context;
  if (screen.x > 0 && screen.y > 0) context.stretch = frameSize / screen;
  context.canvasScale = canvas.scaleFactor();
  visit(canvas.gameObject(), canvas.rootFrame(), true, context);
}

// Walks a canvas in drawing order, like the dispatcher's hit test: objects without a rectangle
// pass their parent's frame on; a canvas further down is a root of its own, drawn by itself.
void InterfaceDrawList::visit(const engine::GameObject& object, const engine::UiFrame& parentFrame,
                              bool canvasRoot, const CanvasContext& context) {
  const engine::UiRect* rect = object.getComponent<engine::UiRect>();
  const engine::UiFrame frame = (rect && !canvasRoot) ? rect->frameIn(parentFrame) : parentFrame;
  if (rect || canvasRoot) addWidgets(object, frame, context);
  for (const engine::Transform* child : object.transform().children()) {
    const engine::GameObject& next = child->gameObject();
    if (!next.activeInHierarchy() || next.getComponent<engine::Canvas>()) continue;
    visit(next, frame, false, context);
  }
}

void InterfaceDrawList::addWidgets(const engine::GameObject& object, const engine::UiFrame& frame,
                                   const CanvasContext& context) {
  const engine::Rect area = stretched(frame.screenRect(), context.stretch);
  if (const auto* image = object.getComponent<engine::UiImage>();
      image && image->isActiveAndEnabled() && image->color.a > 0.0f) {
    InterfaceImage item;
    item.full = area;
    item.shown = image->filledRect(area);
    item.color = image->color;
    item.round = image->sprite == kRoundSprite;
    if (image->fillMethod == engine::FillMethod::Radial360) item.radialFill = image->fill();
    const engine::Vec2 shownSize = item.shown.size();
    if (shownSize.x > 0 && shownSize.y > 0 && item.radialFill > 0) items_.push_back(item);
  }
  if (const auto* label = object.getComponent<engine::UiText>();
      label && label->isActiveAndEnabled() && label->color.a > 0.0f && label->fontSize > 0) {
    const std::string_view text = label->visibleText();
    // Baked at the canvas's size for the label; the widget's own scale stretches the glyphs.
    const float bakedPixels = static_cast<float>(label->fontSize) * context.canvasScale * context.stretch.y;
    const float shownPixels = static_cast<float>(label->fontSize) * frame.scale.y * context.stretch.y;
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(bakedPixels)));
    if (!text.empty() && shownPixels > 0.0f)
      items_.push_back(
          InterfaceText{area, text, label->color, label->alignment, pixelHeight, shownPixels / pixelHeight});
  }
}

}  // namespace render
