#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where the world's screen bubbles may stand. A scene whose screen keeps a bar along its top (the
// wallet, the buttons) gives the bar's depth, and bubbles stay under it instead of sliding beneath
// it; a bubble over a place hidden behind the bar is not drawn at all. It may also name one thing in
// the world that bubbles never cover (the player's character): a bubble that would is stacked up
// above it, as over another bubble, and name screen widgets that hang below the bar (a button under
// it), which bubbles stand clear of in the same way, since the screen draws over them. Canvas units of the
// 540 x 960 reference screen, like the bubbles. One per scene; without it bubbles use the whole frame.
class BubbleArea final : public Component {
 public:
  float top = 0.0f;  // depth of the bar along the top of the screen
  Ref<Transform> keepClear;
  float clearHeight = 1.8f;  // world units up from `keepClear`'s place that stay in sight
  float clearWidth = 50.0f;  // canvas units, the width kept in sight
  std::vector<Ref<UiRect>> keepClearOf;

  static void describe(TypeDescriber<BubbleArea>& d) {
    d.field("top", &BubbleArea::top)
        .field("keepClear", &BubbleArea::keepClear)
        .field("clearHeight", &BubbleArea::clearHeight)
        .field("clearWidth", &BubbleArea::clearWidth)
        .field("keepClearOf", &BubbleArea::keepClearOf);
  }
};

}  // namespace engine
