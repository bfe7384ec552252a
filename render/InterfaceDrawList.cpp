#include "render/InterfaceDrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/BubbleArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"
#include "render/InterfaceIcons.h"

namespace render {

namespace {

// An image with exactly this sprite name is flagged round; other names leave the flag off.
constexpr const char* kRoundSprite = "circle";

// Bubble measures are written for a frame of this size and multiplied by bubbleScale for others.
constexpr engine::Vec2 kReferenceScreen{540.0f, 960.0f};

engine::Rect stretched(const engine::Rect& rect, engine::Vec2 stretch) {
  return engine::Rect{rect.min * stretch, rect.max * stretch};
}

// Frame pixels per reference unit, as a screen canvas matching width and height half and half.
float bubbleScale(engine::Vec2 frameSize) {
  // The geometric mean of both ratios: 1080 by 1920 gives sqrt(2 * 2) = 2, while 1080 by 960 gives
  // sqrt(2 * 1), about 1.41, so widening one side alone enlarges bubbles less than widening both.
  return std::sqrt((frameSize.x / kReferenceScreen.x) * (frameSize.y / kReferenceScreen.y));
}

// Moves `low` so that a span of `length` starting there lies within [from, to]; a span longer than
// that starts at `from`.
float keptWithin(float low, float length, float from, float to) {
  // With from 8, to 532 and length 100, a low of 500 becomes 432. With length 600 the inner result
  // is -68, and the outer max brings it back to 8; this order lets the lower edge win.
  return std::max(from, std::min(low, to - length));
}

}  // namespace

void InterfaceDrawList::collect(const engine::World& world, engine::Vec2 frameSize) {
  // Items may view strings in texts_, so the two are emptied together; clearing only the texts
  // would leave items pointing at freed characters.
  items_.clear();
  texts_.clear();
  // Bubbles go in first because later items cover earlier ones, which keeps them under every
  // canvas.
  collectBubbles(world, frameSize);
  std::vector<engine::Canvas*> canvases = world.findObjectsOfType<engine::Canvas>();
  std::erase_if(canvases,
                [](const engine::Canvas* c) { return !c->isActiveAndEnabled() || !c->isScreenSpace(); });
  // Stable, so canvases with the same sortOrder keep the order in which the world returned them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortOrder < b->sortOrder;
  });
  for (const engine::Canvas* canvas : canvases) collectCanvas(*canvas, frameSize);
}

void InterfaceDrawList::collectCanvas(const engine::Canvas& canvas, engine::Vec2 frameSize) {
  const engine::Vec2 screen = canvas.screenSize();
  CanvasContext context;
  // A canvas without a laid-out screen size keeps a stretch of 1, which avoids dividing by zero.
  if (screen.x > 0 && screen.y > 0) context.stretch = frameSize / screen;
  context.canvasScale = canvas.scaleFactor();
  visit(canvas.gameObject(), canvas.rootFrame(), true, context);
}

// Walks a canvas in drawing order, like the dispatcher's hit test: objects without a rectangle
// pass their parent's frame on; a canvas further down is a root of its own, drawn by itself.
void InterfaceDrawList::visit(const engine::GameObject& object, const engine::UiFrame& parentFrame,
                              bool canvasRoot, const CanvasContext& context) {
  // A canvas root's own rectangle is not applied again: the frame passed in for it is already the
  // canvas's root frame.
  const engine::UiRect* rect = object.getComponent<engine::UiRect>();
  const engine::UiFrame frame = (rect && !canvasRoot) ? rect->frameIn(parentFrame) : parentFrame;
  if (rect || canvasRoot) addWidgets(object, frame, context);
  for (const engine::Transform* child : object.transform().children()) {
    const engine::GameObject& next = child->gameObject();
    // Only children are tested for activity here, since the root was filtered in collect. Skipping
    // a nested canvas skips its whole subtree, which is then drawn only if that canvas passes
    // collect's filter itself.
    if (!next.activeInHierarchy() || next.getComponent<engine::Canvas>()) continue;
    visit(next, frame, false, context);
  }
}

void InterfaceDrawList::addWidgets(const engine::GameObject& object, const engine::UiFrame& frame,
                                   const CanvasContext& context) {
  // The frame's rectangle is in screen pixels; from here on positions are in pixels of the frame
  // being drawn.
  const engine::Rect area = stretched(frame.screenRect(), context.stretch);
  if (const auto* image = object.getComponent<engine::UiImage>();
      image && image->isActiveAndEnabled() && image->color.a > 0.0f) {
    InterfaceImage item;
    item.full = area;
    item.shown = image->filledRect(area);
    item.color = image->color;
    item.round = image->sprite == kRoundSprite;
    // The radius is in canvas units, so it takes both factors: 10 units at a canvas scale of 2 and
    // a stretch of 1.5 become 30 frame pixels. Only the vertical stretch is used, so corners stay
    // circular when the two axes differ.
    item.cornerRadius = std::max(0.0f, image->cornerRadius) * context.canvasScale * context.stretch.y;
    // Other fill methods leave radialFill at 1; what they cut off shows in `shown` alone.
    if (image->fillMethod == engine::FillMethod::Radial360) item.radialFill = image->fill();
    const engine::Vec2 shownSize = item.shown.size();
    if (shownSize.x > 0 && shownSize.y > 0 && item.radialFill > 0) addImage(item, image->sprite);
  }
  // The label comes after the image, so an object with both has its text on top.
  if (const auto* label = object.getComponent<engine::UiText>();
      label && label->isActiveAndEnabled() && label->color.a > 0.0f && label->fontSize > 0) {
    const std::string_view text = label->visibleText();
    // Baked at the canvas's size for the label; the widget's own scale stretches the glyphs.
    const float bakedPixels = static_cast<float>(label->fontSize) * context.canvasScale * context.stretch.y;
    // The frame's scale takes the place of the canvas scale here. With font size 20, canvas scale
    // 1.5, frame scale 1.8 and no stretch, the text is baked at 30 pixels and shown at 36, a scale
    // of 1.2.
    const float shownPixels = static_cast<float>(label->fontSize) * frame.scale.y * context.stretch.y;
    // Dividing by this rounded height rather than by bakedPixels makes up for the rounding, so the
    // shown size stays exact: 20.6 pixels are baked at 21 and drawn at about 0.98.
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(bakedPixels)));
    if (!text.empty() && shownPixels > 0.0f)
      items_.push_back(
          InterfaceText{area, text, label->color, label->alignment, pixelHeight, shownPixels / pixelHeight});
  }
}

// A picture sprite is drawn as its shapes (a fill does not cut them: pictures are not bars).
void InterfaceDrawList::addImage(const InterfaceImage& image, std::string_view sprite) {
  // append adds to the vector without clearing it, so shapes of the previous picture must go
  // first.
  shapes_.clear();
  // A refusal adds no shapes, and the image is then kept as a plain one. For a picture only the
  // full rectangle and the colour, as tint, are used; rounding and radial fill are dropped.
  if (!InterfaceIcons::append(sprite, image.full, image.color, shapes_)) {
    items_.push_back(image);
    return;
  }
  items_.insert(items_.end(), shapes_.begin(), shapes_.end());
}

void InterfaceDrawList::collectBubbles(const engine::World& world, engine::Vec2 frameSize) {
  const engine::Camera* camera = engine::Camera::main(world);
  if (!camera || frameSize.x <= 0 || frameSize.y <= 0) return;
  const float scale = bubbleScale(frameSize);
  const engine::BubbleArea* area = world.findObjectOfType<engine::BubbleArea>();
  // Frame pixels at the top kept for the screen's bar; bubbles stand under them.
  const float bar = area ? std::clamp(area->top * scale, 0.0f, frameSize.y * 0.5f) : 0.0f;
  std::vector<BubbleLayout> bubbles;
  for (const engine::ScreenBubble* bubble : world.findObjectsOfType<engine::ScreenBubble>()) {
    if (!bubble->isActiveAndEnabled() || (bubble->text.empty() && bubble->icon.empty())) continue;
    const engine::Vec3 seen = camera->worldToScreenPoint(bubble->transform().position(), frameSize);
    const engine::Vec2 anchor(seen.x, frameSize.y - seen.y);  // the camera's pixels run down
    const engine::Rect open{engine::Vec2(0.0f), frameSize - engine::Vec2(0.0f, bar)};
    if (seen.z <= 0.0f || !open.contains(anchor)) continue;
    bubbles.push_back(layBubble(*bubble, anchor, seen.z, frameSize, bar, scale));
  }
  spreadBubbles(bubbles, keptClear(area, *camera, frameSize, scale), frameSize, bar, scale);
  std::erase_if(bubbles, [](const BubbleLayout& bubble) { return bubble.leftOut; });
  std::stable_sort(bubbles.begin(), bubbles.end(),
                   [](const BubbleLayout& a, const BubbleLayout& b) { return a.distance > b.distance; });
  for (const BubbleLayout& bubble : bubbles) addBubble(bubble, scale);
}

// The screen box of what the scene keeps in sight (the character from its feet up), or none.
std::optional<engine::Rect> InterfaceDrawList::keptInSight(const engine::BubbleArea* area,
                                                           const engine::Camera& camera,
                                                           engine::Vec2 frameSize, float scale) {
  const engine::Transform* kept = area ? area->keepClear.get() : nullptr;
  if (!kept || !kept->gameObject().activeInHierarchy()) return std::nullopt;
  const engine::Vec3 place = kept->position();
  const engine::Vec3 feet = camera.worldToScreenPoint(place, frameSize);
  const engine::Vec3 head =
      camera.worldToScreenPoint(place + engine::Vec3(0, area->clearHeight, 0), frameSize);
  if (feet.z <= 0.0f || head.z <= 0.0f) return std::nullopt;
  const float half = std::max(0.0f, area->clearWidth) * 0.5f * scale;
  // The camera's pixels run down; the frame's run up.
  const engine::Vec2 a(feet.x, frameSize.y - feet.y), b(head.x, frameSize.y - head.y);
  return engine::Rect{engine::Vec2(std::min(a.x, b.x) - half, std::min(a.y, b.y)),
                      engine::Vec2(std::max(a.x, b.x) + half, std::max(a.y, b.y))};
}

std::vector<engine::Rect> InterfaceDrawList::keptClear(const engine::BubbleArea* area,
                                                       const engine::Camera& camera, engine::Vec2 frameSize,
                                                       float scale) {
  std::vector<engine::Rect> kept;
  if (const std::optional<engine::Rect> inSight = keptInSight(area, camera, frameSize, scale))
    kept.push_back(*inSight);
  if (!area) return kept;
  for (const engine::Ref<engine::UiRect>& widget : area->keepClearOf) {
    const engine::UiRect* rect = widget.get();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !canvas->isScreenSpace() || !rect->gameObject().activeInHierarchy()) continue;
    const engine::Vec2 screen = canvas->screenSize();
    if (screen.x <= 0 || screen.y <= 0) continue;
    kept.push_back(stretched(rect->screenRect(), frameSize / screen));
  }
  return kept;
}

// The panel sits centred over the anchor, kept inside the frame; icon left, text right.
InterfaceDrawList::BubbleLayout InterfaceDrawList::layBubble(const engine::ScreenBubble& bubble,
                                                             engine::Vec2 anchor, float distance,
                                                             engine::Vec2 frameSize, float bar, float scale) {
  BubbleLayout lay;
  lay.bubble = &bubble;
  lay.anchor = anchor;
  lay.distance = distance;
  const float margin = kBubbleMargin * scale;
  lay.padding = std::max(0.0f, bubble.padding) * scale;
  lay.pixelHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(bubble.fontSize) * scale)));
  const bool hasText = !bubble.text.empty();
  lay.icon = bubble.icon.empty() ? 0.0f : std::max(0.0f, bubble.iconSize) * scale;
  lay.gap = lay.icon > 0.0f && hasText ? lay.padding * 0.6f : 0.0f;
  const float widest = std::min(bubble.maxWidth * scale, frameSize.x - 2.0f * margin);
  const float textRoom = std::max(1.0f, widest - 2.0f * lay.padding - lay.icon - lay.gap);

  texts_.push_back(hasText ? wrap(bubble.text, lay.pixelHeight, textRoom) : std::string());
  lay.text = texts_.back();
  lay.textSize = hasText ? measure(lay.text, lay.pixelHeight) : engine::Vec2(0.0f);
  const engine::Vec2 size(2.0f * lay.padding + lay.icon + lay.gap + lay.textSize.x,
                          2.0f * lay.padding + std::max(lay.icon, lay.textSize.y));

  const float tail = bubble.tail ? kBubbleTail * scale : 0.0f;
  lay.panel.min.x = keptWithin(anchor.x - size.x * 0.5f, size.x, margin, frameSize.x - margin);
  lay.panel.min.y = keptWithin(anchor.y + tail, size.y, margin, frameSize.y - std::max(margin, bar));
  lay.panel.max = lay.panel.min + size;
  return lay;
}

// Bubbles that would cover each other are stacked: the foremost ones first, then from the lowest on
// the frame up, each one that meets a bubble already placed (or what the scene keeps clear: the
// character, a button under the bar) moves up above it, as long as it still fits under the frame's
// top; where it does not, it takes the nearest free spot beside or under the others near its own
// place, and is left out when there is none (a landscape frame has little room under its bar for
// the far signs); a foremost one then stays where it is.
void InterfaceDrawList::spreadBubbles(std::vector<BubbleLayout>& bubbles,
                                      const std::vector<engine::Rect>& kept, engine::Vec2 frameSize,
                                      float bar, float scale) {
  std::vector<BubbleLayout*> order;
  for (BubbleLayout& bubble : bubbles) order.push_back(&bubble);
  std::stable_sort(order.begin(), order.end(), [](const BubbleLayout* a, const BubbleLayout* b) {
    if (a->bubble->foremost != b->bubble->foremost) return a->bubble->foremost;
    return a->panel.min.y < b->panel.min.y;
  });
  const float apart = 4.0f * scale;  // room for the outlines between stacked bubbles
  const float top = frameSize.y - std::max(kBubbleMargin * scale, bar);
  const auto meets = [apart](const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x + apart && b.min.x < a.max.x + apart && a.min.y < b.max.y + apart &&
           b.min.y < a.max.y + apart;
  };
  // What bubble i may not meet: the bubbles placed before it, and what is kept clear.
  const auto obstacles = [&](std::size_t i, auto&& visit) {
    for (std::size_t j = 0; j < i; ++j)
      if (!order[j]->leftOut) visit(order[j]->panel);
    for (const engine::Rect& rect : kept) visit(rect);
  };
  const auto clear = [&](std::size_t i, const engine::Rect& panel) {
    bool free = true;
    obstacles(i, [&](const engine::Rect& other) { free = free && !meets(panel, other); });
    return free;
  };
  const float bottom = kBubbleMargin * scale;
  const float side = kBubbleMargin * scale;
  // Candidate spots stand at the panel's own place or hug a bubble already placed: beside it (left
  // or right) and at the panel's height or under one of them. A spot counts only near where the
  // bubble belongs, so that it still reads as its object's: the panel spans its anchor across and
  // sinks at most two of its heights. The nearest free one inside the frame wins.
  std::vector<float> xs, ys;
  std::vector<engine::Vec2> spots;
  const auto nearestFreeSpot = [&](std::size_t i, const engine::Rect& panel,
                                   const engine::Rect& laid) -> std::optional<engine::Rect> {
    const engine::Vec2 size = panel.size();
    const float anchorX = order[i]->anchor.x;
    const float gap = apart * 1.01f;  // a hair more, so that rounding never makes a spot meet
    xs.assign(1, panel.min.x);
    ys.assign(1, panel.min.y);
    obstacles(i, [&](const engine::Rect& other) {
      xs.push_back(other.max.x + gap);
      xs.push_back(other.min.x - gap - size.x);
      if (other.min.y - gap < panel.max.y) ys.push_back(other.min.y - gap - size.y);
    });
    spots.clear();
    const float lowest = std::max(bottom, laid.min.y - 2.0f * size.y);
    for (const float x : xs)
      for (const float y : ys)
        if (x >= side && x + size.x <= frameSize.x - side && x <= anchorX && anchorX <= x + size.x &&
            y >= lowest && y + size.y <= top)
          spots.emplace_back(x, y);
    const auto distance = [&](engine::Vec2 corner) {
      const engine::Vec2 shift = corner - panel.min;
      return shift.x * shift.x + shift.y * shift.y;
    };
    std::stable_sort(spots.begin(), spots.end(),
                     [&](engine::Vec2 a, engine::Vec2 b) { return distance(a) < distance(b); });
    for (const engine::Vec2 corner : spots)
      if (const engine::Rect spot{corner, corner + size}; clear(i, spot)) return spot;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    engine::Rect& panel = order[i]->panel;
    const engine::Rect laid = panel;
    for (bool moved = true; moved && !order[i]->leftOut;) {
      moved = false;
      obstacles(i, [&](const engine::Rect& other) {
        if (moved || order[i]->leftOut || !meets(panel, other)) return;
        const float rise = other.max.y + apart - panel.min.y;
        if (panel.max.y + rise <= top) {
          panel.min.y += rise;
          panel.max.y += rise;
          moved = true;
          return;
        }
        // No room above (a bubble under the top bar): the nearest free spot beside or below, or
        // none at all, like a bubble over a place behind the bar, until the camera comes nearer.
        if (const std::optional<engine::Rect> spot = nearestFreeSpot(i, panel, laid))
          panel = *spot;
        else if (!order[i]->bubble->foremost)
          order[i]->leftOut = true;
      });
    }
  }
}

void InterfaceDrawList::addBubble(const BubbleLayout& lay, float scale) {
  const engine::ScreenBubble& bubble = *lay.bubble;
  const engine::Rect& panel = lay.panel;
  const engine::Vec2 size = panel.size();
  InterfaceImage back;
  back.full = back.shown = panel;
  back.color = bubble.background;
  back.cornerRadius = std::min(std::max(0.0f, bubble.cornerRadius) * scale, std::min(size.x, size.y) * 0.5f);
  const float rim = 2.0f * scale;
  const auto ringed = [&](InterfaceImage shape) {
    if (bubble.outline.a <= 0.0f) return;
    shape.full.min -= engine::Vec2(rim);
    shape.full.max += engine::Vec2(rim);
    shape.shown = shape.full;
    if (shape.cornerRadius > 0.0f) shape.cornerRadius += rim;
    shape.color = bubble.outline;
    items_.push_back(shape);
  };
  if (bubble.tail && panel.min.y > lay.anchor.y) {
    // Two dots under the panel's lower edge, over the anchor where the panel allows.
    const float x =
        std::clamp(lay.anchor.x, panel.min.x + back.cornerRadius, panel.max.x - back.cornerRadius);
    const float big = 8.0f * scale, small = 5.0f * scale;
    const float tail = kBubbleTail * scale;
    const engine::Vec2 first(x, panel.min.y - big * 0.4f), second(x, panel.min.y - tail + small);
    for (const auto& [centre, radius] : {std::pair{first, big}, std::pair{second, small}}) {
      InterfaceImage dot;
      dot.full = dot.shown = engine::Rect{centre - engine::Vec2(radius), centre + engine::Vec2(radius)};
      dot.color = bubble.background;
      dot.round = true;
      ringed(dot);
      items_.push_back(dot);
    }
  }
  ringed(back);
  items_.push_back(back);

  const float inside = panel.min.y + lay.padding;
  const float innerHeight = size.y - 2.0f * lay.padding;
  if (lay.icon > 0.0f) {
    const float left = panel.min.x + lay.padding;
    const engine::Rect box{engine::Vec2(left, inside + (innerHeight - lay.icon) * 0.5f),
                           engine::Vec2(left + lay.icon, inside + (innerHeight + lay.icon) * 0.5f)};
    shapes_.clear();
    // The picture fades with the words (a fading "+100" takes its coin along).
    if (InterfaceIcons::append(bubble.icon, box, engine::Color{1.0f, 1.0f, 1.0f, bubble.color.a}, shapes_))
      items_.insert(items_.end(), shapes_.begin(), shapes_.end());
  }
  if (!lay.text.empty()) {
    const float left = panel.min.x + lay.padding + lay.icon + lay.gap;
    const engine::Rect area{engine::Vec2(left, inside),
                            engine::Vec2(left + lay.textSize.x, inside + innerHeight)};
    items_.push_back(InterfaceText{area, lay.text, bubble.color, engine::TextAlignment::MiddleCenter,
                                   lay.pixelHeight, 1.0f});
  }
}

engine::Vec2 InterfaceDrawList::measure(std::string_view text, int pixelHeight) const {
  if (measure_) return measure_(text, pixelHeight);
  // The estimate counts bytes, so a multi-byte character is as wide as several. At height 20,
  // "ab\nabcd" has a longest line of 4 and 2 lines: 4 * 20 * 0.6 = 48 by 2 * 20 * 1.2 = 48.
  std::size_t lines = 1, longest = 0, current = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  const auto height = static_cast<float>(pixelHeight);
  return {static_cast<float>(longest) * height * kFallbackAdvance,
          static_cast<float>(lines) * height * kFallbackLineHeight};
}

// Greedy lines first; then the narrowest width that needs no more lines, so that a wrapped bubble
// has lines of even length rather than one long line and a word left over.
std::string InterfaceDrawList::wrap(std::string_view text, int pixelHeight, float width) const {
  std::string lines = wrapGreedy(text, pixelHeight, width);
  const auto countLines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  const auto wanted = countLines(lines);
  if (wanted == 0) return lines;
  // Bisection in which `high` stays a width known to need no more breaks than the greedy result.
  // At 10 pixels a character, "one two three four" in 140 gives "one two three" and "four"; the
  // search nears 100, giving "one two" and "three four". Twelve halvings narrow a width of 200 to
  // about 0.05 pixels.
  float low = 0.0f, high = width;
  for (int step = 0; step < 12; ++step) {
    const float middle = (low + high) * 0.5f;
    if (countLines(wrapGreedy(text, pixelHeight, middle)) > wanted) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return wrapGreedy(text, pixelHeight, high);
}

std::string InterfaceDrawList::wrapGreedy(std::string_view text, int pixelHeight, float width) const {
  std::string out;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Leading, trailing and repeated spaces make empty words, which are dropped, so the result has
    // single spaces.
    if (word.empty()) continue;
    const std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    // The first word of a line is taken unmeasured; otherwise a word wider than the limit would
    // never be placed.
    if (line.empty() || measure(longer, pixelHeight).x <= width) {
      line = longer;
      continue;
    }
    out += line + '\n';
    line = std::string(word);
  }
  return out + line;
}

}  // namespace render
